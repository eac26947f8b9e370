// SPDX-License-Identifier: MIT
#include "app/session/desktopscale.h"

#include "ui/forms/dpiscaler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// What the environment asks for, and the settings that ask for no usable scale.
struct Reading
{
    int dpi = 0;
    QStringList ignored;
};

class SettingsReader
{
  public:
    // The factor written in `number`, part of the setting's value `text`. Only a positive finite
    // number is one: Qt makes no window of 0 or nan, a window of one pixel of a negative factor,
    // and a window of 65376 pixels or a crash of -1.
    double factor(const char *name, const QString &text, const QString &number)
    {
        bool ok = false;
        const double factor = number.toDouble(&ok);
        if (ok && std::isfinite(factor) && factor > 0) {
            return factor;
        }
        ignore(name, text);
        return 1.0;
    }

    int fontDpi()
    {
        const QString text = qEnvironmentVariable("QT_FONT_DPI");
        if (text.isEmpty()) {
            return 0;
        }
        bool ok = false;
        const int dpi = text.toInt(&ok);
        if (ok && dpi > 0) {
            return dpi;
        }
        ignore("QT_FONT_DPI", text);
        return 0;
    }

    double globalFactor()
    {
        const QString text = qEnvironmentVariable("QT_SCALE_FACTOR");
        return text.isEmpty() ? 1.0 : factor("QT_SCALE_FACTOR", text, text);
    }

    // "2", or "HDMI-1=2;DP-1=1.5": the window opens on the first screen.
    double firstScreenFactor()
    {
        const QString text = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
        const QStringList screens = text.split(u';', Qt::SkipEmptyParts);
        return screens.isEmpty()
                   ? 1.0
                   : factor("QT_SCREEN_SCALE_FACTORS", text, screens.first().section(u'=', -1));
    }

    QStringList ignored() const { return m_ignored; }

  private:
    void ignore(const char *name, const QString &text)
    {
        m_ignored << QStringLiteral("%1=%2").arg(QLatin1String(name), text);
    }

    QStringList m_ignored;
};

Reading readSettings()
{
    SettingsReader reader;
    const int fontDpi = reader.fontDpi();
    const double globalFactor = reader.globalFactor();
    const double screenFactor = reader.firstScreenFactor();
    if (fontDpi == 0 && globalFactor == 1.0 && screenFactor == 1.0) {
        return {0, reader.ignored()};
    }
    // A desktop that sets both a screen's factor and the font resolution (as Plasma does)
    // means the same scale twice.
    const double fromScreen = DpiScaler::DesignDpi * screenFactor;
    const double base = fontDpi == 0          ? fromScreen
                        : screenFactor == 1.0 ? double(fontDpi)
                                              : std::max(double(fontDpi), fromScreen);
    const double dpi = base * globalFactor;
    return {DpiScaler::saneDpi(int(std::lround(std::clamp(dpi, 0.0, 1e6)))), reader.ignored()};
}

} // namespace

int DesktopScale::requestedDpi()
{
    return readSettings().dpi;
}

void DesktopScale::moveIntoFontDpi()
{
    const Reading reading = readSettings();
    if (!reading.ignored.isEmpty()) {
        qWarning("Scale settings that are no positive number are ignored: %s.",
                 qPrintable(reading.ignored.join(QStringLiteral(", "))));
    }
    // Read or ignored, the factors must not reach Qt.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    if (reading.dpi == 0) {
        qunsetenv("QT_FONT_DPI");
    } else {
        qputenv("QT_FONT_DPI", QByteArray::number(reading.dpi));
    }
}
