// SPDX-License-Identifier: MIT
#pragma once

// A desktop asks for bigger windows in one of several ways: a font resolution (QT_FONT_DPI or
// the X resource Xft.dpi) or a scale factor (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS). Qt would
// turn the factors into a device pixel ratio and stretch the layout's pictures, and it divides
// the font resolution by a screen's factor. The window scales itself from the font resolution
// alone, so the factors are turned into one before the toolkit starts and taken away. A setting
// that is no positive finite number asks for no scale: it is ignored, with one warning.
namespace DesktopScale {

// The font resolution that the environment asks for, in a sane range; 0 when it leaves the
// choice to the display (Xft.dpi).
int requestedDpi();
void moveIntoFontDpi();

} // namespace DesktopScale
