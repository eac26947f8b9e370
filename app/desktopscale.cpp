// SPDX-License-Identifier: MIT
#include "app/desktopscale.h"

#include "ui/platform/dpiscaler.h"
#include "ui/platform/tform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Folds the scale settings of the environment into one font resolution. requestedDpi() reads the
// three variables, and moveIntoFontDpi() writes the result to QT_FONT_DPI and removes the two
// factors, in that order, since removing them first would lose the scale. A factor that is no
// number, or not above zero, counts as 1.0.
double factorIn(const QString &setting)
{
    bool ok = false;
    const double factor = setting.toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

// "2", or "HDMI-1=2;DP-1=1.5": the window opens on the first screen.
double firstScreenFactor()
{
    const QStringList screens =
        qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").split(u';', Qt::SkipEmptyParts);
    // The text after the last "=" is the factor, so a bare "2" and "HDMI-1=2" both give 2.
    return screens.isEmpty() ? 1.0 : factorIn(screens.first().section(u'=', -1));
}

} // namespace

int DesktopScale::requestedDpi()
{
    const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    const double globalFactor = factorIn(qEnvironmentVariable("QT_SCALE_FACTOR"));
    const double screenFactor = firstScreenFactor();
    if (fontDpi == 0 && globalFactor == 1.0 && screenFactor == 1.0) {
        return 0;
    }
    // A desktop that sets both a screen's factor and the font resolution (as Plasma does)
    // means the same scale twice.
    const double fromScreen = DpiScaler::DesignDpi * screenFactor;
    const double base = fontDpi == 0          ? fromScreen
                        : screenFactor == 1.0 ? double(fontDpi)
                                              : std::max(double(fontDpi), fromScreen);
    // QT_FONT_DPI=144 with a global factor of 2 and no screen factor gives 288 here.
    const double dpi = base * globalFactor;
    // Clamped before rounding, so that a huge or infinite factor still fits an int.
    return DpiScaler::saneDpi(int(std::lround(std::clamp(dpi, 0.0, 1e6))));
}

void DesktopScale::moveIntoFontDpi()
{
    const int dpi = requestedDpi();
    if (dpi == 0) {
        return;
    }
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_FONT_DPI", QByteArray::number(dpi));
}
