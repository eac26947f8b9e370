// SPDX-License-Identifier: MIT
#include "app/session/displayconnection.h"

#include <QTest>

#include <array>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

// The platforms the program connects to before the toolkit starts must be the ones the toolkit
// tries, in its order (Qt 6.4 on Linux, as its plugin loader reports with
// QT_LOGGING_RULES=qt.qpa.plugin=true). A connection counts only where a server answers on it.
class TstDisplayConnection : public QObject
{
    Q_OBJECT

  private slots:
    void platformsToTry_data();
    void platformsToTry();
    void handedOverSocketThatIsNoConnection_data();
    void handedOverSocketThatIsNoConnection();
    void handedOverConnection_data();
    void handedOverConnection();
    void silentX11Server();
};

namespace {

// Short: the servers here keep silent on purpose.
constexpr std::chrono::milliseconds AnswerWait{200};

// On the wire (object, size << 16 | opcode, argument): a client's wl_display.sync, and a
// libwayland compositor's answer to it, the callback's done and the release of its id.
constexpr std::array<uint32_t, 3> SyncRequest{1, (12U << 16) | 0, 2};
constexpr std::array<uint32_t, 6> SyncAnswer{2, (12U << 16) | 0, 4711, 1, (12U << 16) | 1, 2};

// The environment a start sees: of the settings the program reads, only the ones given.
void setEnvironment(const QStringList &settings)
{
    for (const char *name :
         {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "DISPLAY"}) {
        qunsetenv(name);
    }
    for (const QString &setting : settings) {
        qputenv(setting.section(u'=', 0, 0).toLatin1().constData(),
                setting.section(u'=', 1).toUtf8());
    }
}

// Closes the descriptors it holds when the test ends, however it ends.
struct Descriptors
{
    std::array<int, 2> ends{-1, -1};
    ~Descriptors()
    {
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
};

} // namespace

void TstDisplayConnection::platformsToTry_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("platforms");
    const QStringList waylandThenX11{QStringLiteral("wayland"), QStringLiteral("xcb")};
    QTest::newRow("none") << QStringList{} << QStringList{QStringLiteral("xcb")};
    QTest::newRow("display") << QStringList{QStringLiteral("DISPLAY=:0")}
                             << QStringList{QStringLiteral("xcb")};
    QTest::newRow("compositorAndDisplay")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0")}
        << waylandThenX11;
    QTest::newRow("waylandSession")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland")} << waylandThenX11;
    QTest::newRow("x11Session") << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11")}
                                << QStringList{QStringLiteral("xcb")};
    QTest::newRow("asked") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb;wayland:opt"),
                                          QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
                           << QStringList{QStringLiteral("xcb"), QStringLiteral("wayland:opt")};
}

void TstDisplayConnection::platformsToTry()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, platforms);
    setEnvironment(settings);
    QCOMPARE(DisplayConnection::platformsToTry(), platforms);
}

// Descriptors that are no pipe, file or closed number (tst_exitcodes has those) and still no
// connection.
void TstDisplayConnection::handedOverSocketThatIsNoConnection_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<int>("type");
    QTest::newRow("datagramPair") << true << int(SOCK_DGRAM);
    QTest::newRow("unconnectedStream") << false << int(SOCK_STREAM);
}

void TstDisplayConnection::handedOverSocketThatIsNoConnection()
{
    QFETCH(bool, pair);
    QFETCH(int, type);
    Descriptors socket;
    if (pair) {
        QCOMPARE(::socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, socket.ends.data()), 0);
    } else {
        socket.ends[0] = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        QVERIFY(socket.ends[0] >= 0);
    }
    setEnvironment({QStringLiteral("QT_QPA_PLATFORM=wayland"),
                    QStringLiteral("WAYLAND_SOCKET=%1").arg(socket.ends[0])});
    DisplayConnection connection(AnswerWait);
    QVERIFY(!connection.connect());
    QCOMPARE(connection.failure(),
             QStringLiteral("cannot reach the Wayland compositor of WAYLAND_SOCKET=%1: it names "
                            "no open connection; unset WAYLAND_SOCKET")
                 .arg(socket.ends[0]));
}

void TstDisplayConnection::handedOverConnection_data()
{
    QTest::addColumn<QByteArray>("compositor");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("failure");
    QTest::newRow("answers") << QByteArray("answers") << true << QString();
    QTest::newRow("keepsSilent") << QByteArray("keepsSilent") << false
                                 << "the Wayland compositor of WAYLAND_SOCKET=%1 does not answer "
                                    "within 0.2 s: unset WAYLAND_SOCKET";
    QTest::newRow("hungUp") << QByteArray("hungUp") << false
                            << "cannot reach the Wayland compositor of WAYLAND_SOCKET=%1: unset "
                               "WAYLAND_SOCKET";
}

// The compositor's end of the connection is played by the test. The toolkit must take over a
// connection on which the compositor has been asked nothing but a sync and has nothing left to
// be read.
void TstDisplayConnection::handedOverConnection()
{
    QFETCH(QByteArray, compositor);
    QFETCH(bool, connected);
    QFETCH(QString, failure);
    Descriptors pair;
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.ends.data()), 0);
    const int client = pair.ends[0];
    int &compositorEnd = pair.ends[1];
    if (compositor == "answers") {
        QCOMPARE(::write(compositorEnd, SyncAnswer.data(), sizeof SyncAnswer),
                 ssize_t(sizeof SyncAnswer));
    } else if (compositor == "hungUp") {
        ::close(std::exchange(compositorEnd, -1));
    }
    setEnvironment({QStringLiteral("QT_QPA_PLATFORM=wayland"),
                    QStringLiteral("WAYLAND_SOCKET=%1").arg(client)});
    DisplayConnection connection(AnswerWait);
    QCOMPARE(connection.connect(), connected);
    QCOMPARE(connection.failure(), failure.isEmpty() ? failure : failure.arg(client));
    if (connected) {
        std::array<uint32_t, SyncRequest.size() + 1> asked{};
        QCOMPARE(::recv(compositorEnd, asked.data(), sizeof asked, MSG_DONTWAIT),
                 ssize_t(sizeof SyncRequest));
        QVERIFY(std::equal(SyncRequest.begin(), SyncRequest.end(), asked.begin()));
        char unread = 0;
        QCOMPARE(::recv(client, &unread, 1, MSG_DONTWAIT), ssize_t(-1));
    }
}

// A listener on the loopback that takes the connection and never says a word.
void TstDisplayConnection::silentX11Server()
{
    Descriptors silent;
    silent.ends[0] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int display = 100;
    for (; display < 200; ++display) {
        address.sin_port = htons(uint16_t(6000 + display));
        if (::bind(silent.ends[0], reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            break;
        }
    }
    QVERIFY(display < 200);
    QCOMPARE(::listen(silent.ends[0], 1), 0);
    setEnvironment({QStringLiteral("QT_QPA_PLATFORM=xcb"),
                    QStringLiteral("DISPLAY=127.0.0.1:%1").arg(display)});
    DisplayConnection connection(AnswerWait);
    QVERIFY(!connection.connect());
    QCOMPARE(connection.failure(),
             QStringLiteral("the display \"127.0.0.1:%1\" does not answer within 0.2 s: start the "
                            "program in a desktop session or set DISPLAY to a display that runs")
                 .arg(display));
}

QTEST_GUILESS_MAIN(TstDisplayConnection)
#include "tst_displayconnection.moc"
