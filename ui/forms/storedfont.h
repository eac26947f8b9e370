// SPDX-License-Identifier: MIT
#pragma once

class DpiScaler;
class QWidget;

// A control with a font of its own carries it in the layout as the family and style
// plus the properties FontHeight (negative: character height in pixels at the design
// density), FontColor and FontPitch ("fpFixed" or "fpVariable"), dynamic ones unless the
// control declares them.
namespace StoredFont {

// Sets the stored font at the scaler's density; a widget with none keeps its font. A stored
// colour is set in a lightness that reads on the widget's palette (ReadableColour).
void apply(QWidget *widget, const DpiScaler &scaler);

} // namespace StoredFont
