// SPDX-License-Identifier: MIT
#include "paintedcolours.h"

#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"
#include "ui/tform1.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace PaintedColours {

namespace {

// Judges from rendered pixels whether coloured texts can be read. readingsOf() grabs each text's
// area, measure() picks out its background and text colours, and each Reading then tests their
// contrast and the text's hue. The luminance here undoes the sRGB curve per channel and weights
// the results, giving 0 for black and 1 for white.
double relativeLuminance(const QColor &colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// A colour that keeps the layout's hue is clearly coloured, not a grey that happens to read.
bool keepsHue(const QColor &colour, int hue)
{
    // Hue is an angle, so distance is taken the short way round: 358 against 0 is 2 apart and
    // passes. Greys fail on saturation.
    const int hueOff = std::abs(colour.hsvHue() - hue);
    return colour.hsvSaturation() > 128 && std::min(hueOff, 360 - hueOff) <= 4;
}

} // namespace

// Takes the most frequent colour as background and the next as text, so the text must cover less
// area than its background. Blended edge pixels spread over many shades and seldom outnumber the
// full colour. The patch needs at least one pixel.
TextOnBackground measure(const QImage &patch)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < patch.height(); ++y) {
        for (int x = 0; x < patch.width(); ++x) {
            ++counts[patch.pixel(x, y)];
        }
    }
    const auto byCount = [](const auto &a, const auto &b) { return a.second < b.second; };
    const auto background = std::max_element(counts.begin(), counts.end(), byCount);
    const QRgb backgroundRgb = background->first;
    counts.erase(background);
    const auto text = std::max_element(counts.begin(), counts.end(), byCount);
    // With one colour only, text equals background, the ratio is 1 and the reading fails.
    return {text == counts.end() ? QColor(backgroundRgb) : QColor(text->first),
            QColor(backgroundRgb)};
}

double contrastRatio(const QColor &one, const QColor &other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    // The order of the colours does not matter. The 0.05 keeps the divisor above zero: white and
    // black give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QImage picture(QWidget *widget, const QRect &area)
{
    // A format without transparency, so equal colours are counted as one.
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect cellInside(const TStringGrid *grid, QPoint cell)
{
    // Trims the borders out of the count: a 64 by 24 cell leaves 59 by 19.
    return grid->gridGeometry().cellRect(cell).adjusted(2, 2, -3, -3);
}

double Reading::ratio() const
{
    return contrastRatio(painted.text, painted.background);
}

bool Reading::reads() const
{
    return ratio() >= required && keepsHue(painted.text, hue);
}

QString Reading::description() const
{
    // Reads like "answer: #008000 on #ffffff, 5.14:1".
    return u"%1: %2 on %3, %4:1"_s.arg(what, painted.text.name(), painted.background.name())
        .arg(ratio(), 0, 'f', 2);
}

QList<Reading> readingsOf(TForm1 *form)
{
    TStringGrid *grid = form->StringGrid1;
    QWidget *cells = grid->viewport();
    const auto gridCell = [&](const QString &what, QPoint cell) {
        // Hue 0 is red; the answer below expects 120, green.
        return Reading{what, measure(picture(cells, cellInside(grid, cell))), 0, 4.5};
    };
    // The heading and the answer are large text, 21 px bold at 96 dpi (15.75 pt), for which
    // 3:1 is enough; the grid's 13 px are not.
    return {
        {u"heading"_s, measure(picture(form->StaticText1, form->StaticText1->rect())), 0, 3.0},
        {u"answer"_s, measure(picture(form->Label3, form->Label3->rect())), 120, 3.0},
        gridCell(u"grid heading"_s, QPoint(1, 0)),
        gridCell(u"grid index"_s, QPoint(0, 2)),
        gridCell(u"grid value"_s, QPoint(1, 2)),
    };
}

} // namespace PaintedColours
