// SPDX-License-Identifier: MIT
#include "ui/forms/dpiscaler.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Scales by the ratio of the two densities in floating point and rounds once at the end, so the
// two kinds of rounding differ only at exact halves. Glyph sizes take the scaled size where a
// picture has it, else a step chosen by the target density.
constexpr int DesignGlyphSize = 16;
} // namespace

int DpiScaler::saneDpi(int dpi)
{
    // Zero and negative values become MinDpi.
    const int sane = std::clamp(dpi, MinDpi, MaxDpi);
    static bool reported = false;
    if (sane != dpi && !reported) {
        reported = true;
        qWarning("A screen resolution of %d dpi is outside %d..%d dpi: the window is laid out "
                 "for %d dpi.",
                 dpi, MinDpi, MaxDpi, sane);
    }
    return sane;
}

int DpiScaler::scale(int designPixels) const
{
    // nearbyint rounds halves to even in the default rounding mode; the quotient of
    // two small integers is exact whenever it is a half.
    return static_cast<int>(std::nearbyint(designPixels * ratio()));
}

QRect DpiScaler::scale(const QRect &designRect) const
{
    return QRect(scale(designRect.x()), scale(designRect.y()), scale(designRect.width()),
                 scale(designRect.height()));
}

int DpiScaler::scaleAwayFromZero(int designPixels) const
{
    // From 96 to 144 dpi, 3 px come to 4.5: 5 here, but 4 from scale().
    return static_cast<int>(std::round(designPixels * ratio()));
}

int DpiScaler::glyphSize() const
{
    const int exact = scale(DesignGlyphSize);
    if (exact == 16 || exact == 24 || exact == 32) {
        return exact;
    }
    if (m_toDpi <= 120) {
        return 16;
    }
    if (m_toDpi < 169) {
        return 24;
    }
    // Whole multiples only: 240 dpi gives 2.5, which rounds to 2 and so 32 px; 288 dpi gives 48
    // px.
    return DesignGlyphSize * static_cast<int>(std::nearbyint(double(m_toDpi) / 96.0));
}
