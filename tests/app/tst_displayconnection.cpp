// SPDX-License-Identifier: MIT
#include "app/displayconnection.h"

#include <QTest>

// The platforms the program connects to before the toolkit starts must be the ones the toolkit
// tries, in its order (Qt 6.4 on Linux, as its plugin loader reports with
// QT_LOGGING_RULES=qt.qpa.plugin=true).
class TstDisplayConnection : public QObject
{
    Q_OBJECT

  private slots:
    void platformsToTry_data();
    void platformsToTry();
};

void TstDisplayConnection::platformsToTry_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("platforms");
    const QStringList waylandThenX11{QStringLiteral("wayland"), QStringLiteral("xcb")};
    // With nothing set, X11 alone is tried; Wayland needs a hint in the environment.
    QTest::newRow("none") << QStringList{} << QStringList{QStringLiteral("xcb")};
    QTest::newRow("display") << QStringList{QStringLiteral("DISPLAY=:0")}
                             << QStringList{QStringLiteral("xcb")};
    QTest::newRow("compositorAndDisplay")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0")}
        << waylandThenX11;
    // The session type alone puts Wayland first, even without WAYLAND_DISPLAY.
    QTest::newRow("waylandSession")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")} << waylandThenX11;
    QTest::newRow("x11Session") << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11")}
                                << QStringList{QStringLiteral("xcb")};
    // An explicit list wins over the announced compositor. It is split at the semicolon in the
    // order given, and an option after a colon stays with its platform: "xcb;wayland:opt" gives
    // "xcb" and "wayland:opt".
    QTest::newRow("asked") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb;wayland:opt"),
                                          QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
                           << QStringList{QStringLiteral("xcb"), QStringLiteral("wayland:opt")};
}

void TstDisplayConnection::platformsToTry()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, platforms);
    // A row names just what it sets, so values left by the desktop or by the row before must go
    // first. Otherwise a WAYLAND_DISPLAY of the running session would turn the result of "none"
    // into wayland, xcb.
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"}) {
        qunsetenv(name);
    }
    for (const QString &setting : std::as_const(settings)) {
        // The name ends at the first equals sign; later ones belong to the value.
        qputenv(setting.section(u'=', 0, 0).toLatin1().constData(),
                setting.section(u'=', 1).toUtf8());
    }
    QCOMPARE(DisplayConnection::platformsToTry(), platforms);
}

QTEST_GUILESS_MAIN(TstDisplayConnection)
#include "tst_displayconnection.moc"
