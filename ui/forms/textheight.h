// SPDX-License-Identifier: MIT
#pragma once

class QFont;

// The height of a line of text: the font's ascent and descent together, rounded up, so that no
// row of the text's pixels is cut. Labels are that high, the edit box holds a line of it and a
// group box's caption band is that high plus its gap. QFontMetrics::height() rounds ascent and
// descent each on its own and comes out a pixel short for some fonts, where a control measuring
// with it would disagree with its neighbours.
namespace TextHeight {

int of(const QFont &font);

} // namespace TextHeight
