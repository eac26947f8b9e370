// SPDX-License-Identifier: MIT
#include "app/session/sessionbus.h"

#include <QTest>

// Without an announced session bus the program names the one where the desktop keeps it, written
// as a D-Bus address, so that D-Bus finds that bus or none, and starts none.
class TstSessionBus : public QObject
{
    Q_OBJECT

  private slots:
    void address_data();
    void address();
};

void TstSessionBus::address_data()
{
    QTest::addColumn<QByteArray>("announced");
    QTest::addColumn<QByteArray>("runtimeFolder");
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("announced") << QByteArray("unix:path=/tmp/bus,guid=1") << QByteArray("/run/x")
                               << QByteArray("unix:path=/tmp/bus,guid=1");
    QTest::newRow("runtimeFolder") << QByteArray() << QByteArray("/run/user/1000")
                                   << QByteArray("unix:path=/run/user/1000/bus");
    // A comma or a semicolon would end the path, and D-Bus escapes bytes outside [-0-9A-Za-z_/.*].
    QTest::newRow("escaped") << QByteArray() << QByteArray("/tmp/a b,c;~ü")
                             << QByteArray("unix:path=/tmp/a%20b%2Cc%3B%7E%C3%BC/bus");
}

void TstSessionBus::address()
{
    QFETCH(QByteArray, announced);
    QFETCH(QByteArray, runtimeFolder);
    QFETCH(QByteArray, address);
    qputenv("DBUS_SESSION_BUS_ADDRESS", announced);
    qputenv("XDG_RUNTIME_DIR", runtimeFolder);
    SessionBus::neverAutolaunch();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
}

QTEST_GUILESS_MAIN(TstSessionBus)
#include "tst_sessionbus.moc"
