// SPDX-License-Identifier: MIT
#include "ui/forms/readablecolour.h"

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TextContrast = 4.5;
constexpr double LargeTextContrast = 3.0;
constexpr int LightnessSteps = 1000;

// x^2.4 for x in [0, 1], as x² times the fifth root of x². std::pow would page in the maths
// library's tables, about a quarter of a megabyte of the program's memory, for a few colours.
double powerTwoPointFour(double x)
{
    const double square = x * x;
    // Newton's steps for the root, from above, fall towards it without overshooting.
    double root = 1.0;
    for (double previous = 2.0; root < previous;) {
        previous = root;
        root = (4.0 * root + square / (root * root * root * root)) / 5.0;
    }
    return square * root;
}

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : powerTwoPointFour((channel + 0.055) / 1.055);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrast(const QColor &one, const QColor &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double leastContrast(const QColor &text, std::initializer_list<QColor> backgrounds)
{
    double least = 21.0;
    for (const QColor &background : backgrounds) {
        least = std::min(least, contrast(text, background));
    }
    return least;
}

// 14 pt bold or 18 pt.
bool isLarge(const QFont &font)
{
    const QFontInfo info(font);
    return info.pointSizeF() >= (info.bold() ? 14.0 : 18.0);
}

} // namespace

QColor ReadableColour::of(const QColor &text, const QFont &font,
                          std::initializer_list<QColor> backgrounds)
{
    const double required = isLarge(font) ? LargeTextContrast : TextContrast;
    if (leastContrast(text, backgrounds) >= required) {
        return text;
    }
    // The nearest lightness that reaches 4.5:1; where none does, the one that comes closest.
    const QColor hsl = text.toHsl();
    const float hue = std::max(hsl.hslHueF(), 0.0F);
    QColor best;
    double bestContrast = 0;
    double bestDistance = 2;
    for (int step = 0; step <= LightnessSteps; ++step) {
        const float lightness = float(step) / LightnessSteps;
        // Measured as it is painted, in 8 bits a channel.
        const QColor candidate = QColor::fromRgba(
            QColor::fromHslF(hue, hsl.hslSaturationF(), lightness, hsl.alphaF()).rgba());
        const double reached = std::min(leastContrast(candidate, backgrounds), TextContrast);
        const double distance = std::abs(lightness - hsl.lightnessF());
        if (reached > bestContrast || (reached == bestContrast && distance < bestDistance)) {
            best = candidate;
            bestContrast = reached;
            bestDistance = distance;
        }
    }
    return best;
}
