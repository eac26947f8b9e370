// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QWidget;

// The controls without a font of their own take the desktop's font, and the fixed layout was
// drawn for a message font narrower and lower than many desktops' (Cantarell 11, DejaVu Sans 10 at
// high densities): their texts would run past the edges of their controls. The window keeps the
// desktop's face, and its size where every such control holds its text; else it takes the face at
// the largest whole pixel size below at which they all do.
namespace DefaultFont {

// Fits the window's font to its controls as they are placed now; call it again after they move.
void fit(QWidget *form, const QList<QWidget *> &controls);

} // namespace DefaultFont
