// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <initializer_list>

class QFont;

// The text colours a layout fixes were chosen on a light window. On a dark or high-contrast
// theme the background is the theme's, and such a colour can all but vanish into it. One that
// falls under the contrast the Web Content Accessibility Guidelines ask for (AA: 4.5:1, or 3:1
// for large text) is moved to the nearest lightness of the same hue and saturation that
// reaches 4.5:1, so that it still reads as the colour the layout meant.
namespace ReadableColour {

// The colour to draw a text of the font in, on each of the backgrounds.
QColor of(const QColor &text, const QFont &font, std::initializer_list<QColor> backgrounds);

} // namespace ReadableColour
