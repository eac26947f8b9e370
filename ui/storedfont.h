// SPDX-License-Identifier: MIT
#pragma once

class DpiScaler;
class QWidget;

// A control with a font of its own carries it in the layout as the family and style
// plus the properties FontHeight (negative: character height in pixels at the design
// density), FontColor and FontPitch ("fpFixed" or "fpVariable"), dynamic ones unless the
// control declares them.
class StoredFont
{
  public:
    static bool IsStored(const QWidget *widget);
    static void Apply(QWidget *widget, const DpiScaler &scaler);
};
