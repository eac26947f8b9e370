// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The density a widget test runs at. A run at another density than 96 dpi names it in
// ELEMENTSUCHE_TEST_DPI besides QT_FONT_DPI, so that the test can check that the platform took
// it: one that ignored QT_FONT_DPI would repeat the 96-dpi run unnoticed.
inline int askedTestDensity()
{
    const int dpi = qEnvironmentVariableIntValue("ELEMENTSUCHE_TEST_DPI");
    return dpi != 0 ? dpi : 96;
}
