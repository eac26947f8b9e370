// SPDX-License-Identifier: MIT
#include "ui/forms/textheight.h"

#include <QFontMetricsF>

#include <cmath>

// Rounds the sum once: ascent 10.3 and descent 2.4 give 13, where rounding each gives 12.
int TextHeight::of(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
}
