// SPDX-License-Identifier: MIT
#include "app/session/displayconnection.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Connects to the display server ahead of the toolkit, makes sure that it answers within
// m_answerWait, and later tells whether it has gone. connect() tries the platforms in order: X11
// is opened on a side thread, while a Wayland socket must answer a sync before watchWayland()
// accepts it. Failures are left as text in m_failure. toolkitStarted() moves the watch to the
// toolkit's own X11 connection where there is one, lost() polls the descriptor in m_watched, and
// stopWatching() releases what the program itself holds.
int connectToSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the zero byte that ends it, which the zeroed address supplies.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) {
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

QString displayName()
{
    return qEnvironmentVariable("DISPLAY");
}

// How the messages name an X server.
QString x11ServerName(const QString &display)
{
    return QStringLiteral("the display \"%1\"").arg(display);
}

// xcb_connect waits for the server's answer as long as it takes, so it waits aside. A server
// that has not answered in time is left to that thread: null then.
xcb_connection_t *connectX11Within(const QByteArray &display, std::chrono::milliseconds wait)
{
    // Shared with the thread, which may outlive this call: a server that answers late still finds
    // a promise to fill. The display name is copied into the thread for the same reason.
    auto connecting = std::make_shared<std::promise<xcb_connection_t *>>();
    std::future<xcb_connection_t *> connection = connecting->get_future();
    std::thread([connecting, display] {
        connecting->set_value(xcb_connect(display.constData(), nullptr));
    }).detach();
    return connection.wait_for(wait) == std::future_status::ready ? connection.get() : nullptr;
}

// What Wayland clients are handed (WAYLAND_SOCKET): a connected stream socket of the local
// domain, not just any descriptor.
bool isConnectedLocalStream(int socket)
{
    // Each test rules out one kind of stray number: SO_TYPE fails on a closed descriptor or a
    // plain file, the type excludes datagram sockets, getpeername fails on a socket without a
    // peer, and the family excludes network connections.
    int type = 0;
    socklen_t typeLength = sizeof type;
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 &&
           type == SOCK_STREAM &&
           ::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &peerLength) == 0 &&
           peer.ss_family == AF_UNIX;
}

// Reads exactly length bytes unless the peer closes, fails or keeps silent until the deadline.
bool receive(int socket, void *bytes, size_t length, Clock::time_point deadline)
{
    auto *next = static_cast<char *>(bytes);
    while (length > 0) {
        // Rounded up: with 0.4 ms left, rounding down would end the wait before the deadline, and
        // answerToSync() would then take the silence for a refusal.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd readable{socket, POLLIN, 0};
        // A negative timeout would make poll wait forever. Once the deadline has passed, 0 still
        // picks up bytes that have arrived already.
        const int ready = ::poll(&readable, 1, left > 0 ? int(left) : 0);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        // MSG_DONTWAIT keeps recv from blocking beyond the deadline, should there be nothing to
        // read after all.
        const ssize_t received = ::recv(socket, next, length, MSG_DONTWAIT);
        // Zero means that the peer has closed the connection, a negative value that reading
        // failed.
        if (received <= 0) {
            return false;
        }
        // A stream may deliver a message in pieces: after 3 bytes of an 8-byte header, the next
        // round asks for the other 5.
        next += received;
        length -= size_t(received);
    }
    return true;
}

// Silence means that the deadline passed without the answer; Refusal covers a failed send, a
// closed connection and a message that is malformed or breaks off.
enum class Answer { Given, Silence, Refusal };

// A compositor speaks only when spoken to: the program asks for a sync and reads the answer up
// to the release of the sync's object id (delete_id), so that the toolkit takes over a
// connection with nothing unread and begins numbering its objects where a new client does.
Answer answerToSync(int socket, std::chrono::milliseconds wait)
{
    constexpr uint32_t DisplayId = 1;
    constexpr uint32_t CallbackId = 2;
    constexpr uint32_t SyncRequest = 0;
    constexpr uint32_t DeleteIdEvent = 1;
    constexpr uint32_t HeaderSize = 8;
    // A header of 8 bytes and one argument of 4 make 12, so the second word of the sync is 12 <<
    // 16 = 786432, and that of the awaited delete_id is one more.
    constexpr uint32_t OneArgumentSize = HeaderSize + sizeof(uint32_t);
    // The message's size and its opcode share the header's second word.
    const std::array<uint32_t, 3> sync{DisplayId, (OneArgumentSize << 16) | SyncRequest,
                                       CallbackId};
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
    // program.
    if (::send(socket, sync.data(), sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync)) {
        return Answer::Refusal;
    }
    // One deadline serves all the messages read below, so a compositor that keeps sending other
    // events cannot stretch the wait.
    const Clock::time_point deadline = Clock::now() + wait;
    std::array<uint32_t, 2> header{};
    std::array<uint32_t, 1024> arguments{};
    while (receive(socket, header.data(), sizeof header, deadline)) {
        const uint32_t size = header[1] >> 16;
        // The size includes the header. Below 8, the unsigned subtraction would wrap around; above
        // 8 + 4096 = 4104, the arguments would overrun the array. A size of exactly 8 passes, with
        // no arguments to read.
        if (size < HeaderSize || size > HeaderSize + sizeof arguments ||
            !receive(socket, arguments.data(), size - HeaderSize, deadline)) {
            return Answer::Refusal;
        }
        // Other messages, such as the callback's own event that precedes the release, are read
        // whole and dropped, which keeps the stream at a message boundary.
        if (header == std::array{DisplayId, (OneArgumentSize << 16) | DeleteIdEvent} &&
            arguments[0] == CallbackId) {
            return Answer::Given;
        }
    }
    // receive() does not say why it stopped, so the clock decides: a stop before the deadline
    // means that the connection closed or failed.
    return Clock::now() >= deadline ? Answer::Silence : Answer::Refusal;
}

} // namespace

DisplayConnection::~DisplayConnection()
{
    stopWatching();
}

QStringList DisplayConnection::platformsToTry()
{
    const QStringList asked =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    // The user's list is used unchanged; the guesses below serve an environment that names no
    // platform.
    if (!asked.isEmpty()) {
        return asked;
    }
    QStringList platforms;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        platforms << QStringLiteral("wayland");
    }
    platforms << QStringLiteral("xcb");
    return platforms;
}

DisplayConnection::Server DisplayConnection::serverOf(const QString &platform)
{
    if (platform == QLatin1String("xcb")) {
        return Server::X11;
    }
    // wayland, wayland-egl, wayland-xcomposite-glx ...
    return platform.startsWith(QLatin1String("wayland")) ? Server::Wayland : Server::None;
}

bool DisplayConnection::connect()
{
    m_platformsFromUser = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    const QStringList platforms = platformsToTry();
    QString firstFailure;
    for (qsizetype index = 0; index < platforms.size(); ++index) {
        // Only the plugin's name matters for choosing the server, so "Wayland:option" is tried as
        // "wayland".
        const QString platform = platforms.at(index).section(u':', 0, 0).toLower();
        if (reach(platform)) {
            m_platform = platform;
            // Those before it could not be reached: the toolkit need not try them again.
            qputenv("QT_QPA_PLATFORM", platforms.sliced(index).join(u';').toLocal8Bit());
            return true;
        }
        // Later attempts overwrite m_failure; the message kept is that of the platform preferred
        // most.
        if (firstFailure.isEmpty()) {
            firstFailure = m_failure;
        }
    }
    m_failure = firstFailure;
    return false;
}

bool DisplayConnection::reach(const QString &platform)
{
    switch (serverOf(platform)) {
    case Server::X11:
        return connectX11();
    case Server::Wayland:
        return connectWayland();
    case Server::None:
        break;
    }
    // Nothing to reach and nothing to watch: such a platform is accepted at once.
    return true;
}

bool DisplayConnection::connectX11()
{
    const QString display = displayName();
    if (display.isEmpty()) {
        m_failure = QStringLiteral("no display: start the program in a desktop session or set "
                                   "DISPLAY");
        return false;
    }
    m_server = x11ServerName(display);
    const QString remedy =
        QStringLiteral("start the program in a desktop session or set DISPLAY to a display that "
                       "runs");
    xcb_connection_t *connection = connectX11Within(display.toLocal8Bit(), m_answerWait);
    // Null stands for a server that has not answered in time. There is no connection object to
    // release here, unlike in the error case below.
    if (!connection) {
        m_failure = noAnswer(remedy);
        return false;
    }
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        m_failure = cannotReach(remedy);
        return false;
    }
    // Kept open until toolkitStarted() or stopWatching() closes it; m_watched borrows its
    // descriptor.
    m_ownX11 = connection;
    m_watched = xcb_get_file_descriptor(connection);
    return true;
}

bool DisplayConnection::connectWayland()
{
    const QByteArray handedOver = qgetenv("WAYLAND_SOCKET");
    if (!handedOver.isEmpty()) {
        return takeHandedOverWayland(handedOver);
    }
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty()) {
            m_failure = QStringLiteral("cannot find the Wayland compositor \"%1\": "
                                       "XDG_RUNTIME_DIR, the folder of its socket, is not set; "
                                       "start the program in a desktop session")
                            .arg(name);
            return false;
        }
        path = runtimeFolder + u'/' + name;
    }
    m_server = QStringLiteral("the Wayland compositor at \"%1\"").arg(path);
    const QString remedy = QStringLiteral("start the program in a desktop session or set "
                                          "WAYLAND_DISPLAY to a compositor that runs");
    const int socket = connectToSocket(QFile::encodeName(path));
    if (socket < 0) {
        m_failure = cannotReach(remedy);
        return false;
    }
    // On failure the socket is still this method's to close, and m_failure has been set by
    // watchWayland().
    if (!watchWayland(socket, remedy)) {
        ::close(socket);
        return false;
    }
    // Published after the compositor has answered, so the toolkit inherits a connection that
    // works. The socket stays open because the toolkit takes it over by this number.
    qputenv("WAYLAND_SOCKET", QByteArray::number(socket));
    return true;
}

// A parent process passed the connection: the toolkit takes that one.
bool DisplayConnection::takeHandedOverWayland(const QByteArray &handedOver)
{
    m_server = QStringLiteral("the Wayland compositor of WAYLAND_SOCKET=%1")
                   .arg(QString::fromLocal8Bit(handedOver));
    const QString remedy = QStringLiteral("unset WAYLAND_SOCKET");
    bool isNumber = false;
    const int socket = handedOver.toInt(&isNumber);
    // Checked before the sync is written, so that no bytes go to a descriptor that is something
    // other than a local stream connection.
    if (!isNumber || !isConnectedLocalStream(socket)) {
        m_failure = QStringLiteral("cannot reach %1: it names no open connection; %2")
                        .arg(m_server, remedy);
        return false;
    }
    // A socket from the parent is not closed on failure, unlike one opened by connectWayland().
    return watchWayland(socket, remedy);
}

bool DisplayConnection::watchWayland(int socket, const QString &remedy)
{
    switch (answerToSync(socket, m_answerWait)) {
    case Answer::Given:
        // The toolkit will own the original and may close it; the duplicate refers to the same
        // connection and keeps showing its end.
        m_ownWayland = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
        m_watched = m_ownWayland;
        return true;
    case Answer::Silence:
        m_failure = noAnswer(remedy);
        return false;
    case Answer::Refusal:
        break;
    }
    m_failure = cannotReach(remedy);
    return false;
}

QString DisplayConnection::cannotReach(const QString &remedy) const
{
    // Both values go in with one call: in chained calls, a "%2" within the server's name would be
    // replaced too.
    return QStringLiteral("cannot reach %1: %2").arg(m_server, remedy);
}

QString DisplayConnection::noAnswer(const QString &remedy) const
{
    // The wait is held in milliseconds: 2500 is shown as 2.5 s.
    return QStringLiteral("%1 does not answer within %2 s: %3")
        .arg(m_server, QString::number(double(m_answerWait.count()) / 1000), remedy);
}

QString DisplayConnection::platformFailure() const
{
    // Unsetting the variable is advised when it was set as connect() began, which is why that was
    // recorded before connect() wrote the variable itself.
    return QStringLiteral("the platform plugin \"%1\" cannot be loaded: %2")
        .arg(m_platform, m_platformsFromUser
                             ? QStringLiteral("unset QT_QPA_PLATFORM or install the plugin")
                             : QStringLiteral("install the plugin"));
}

QString DisplayConnection::lossDescription() const
{
    return QStringLiteral("the connection to %1 was lost").arg(m_server);
}

void DisplayConnection::toolkitStarted(const QString &platform,
                                       xcb_connection_t *toolkitX11Connection)
{
    // Other variants of the same server's platform keep the connection; a change of server makes
    // the watched one meaningless.
    if (serverOf(platform) != serverOf(m_platform)) {
        // The toolkit could not use the platform connected to and went on to the next.
        stopWatching();
        m_platform = platform;
        if (toolkitX11Connection) {
            m_server = x11ServerName(displayName());
        }
    }
    // Without an X11 connection, as on Wayland, the program goes on watching its own duplicate.
    if (toolkitX11Connection) {
        // Watched before the program's own connection closes, so that nothing polls a closed
        // descriptor meanwhile.
        m_toolkitX11 = toolkitX11Connection;
        m_watched = xcb_get_file_descriptor(toolkitX11Connection);
        closeOwnX11();
    }
}

// Blocks for up to graceMs; 0 asks for the state at this moment.
bool DisplayConnection::lost(int graceMs) const
{
    // An error that xcb has already met settles the question without polling.
    xcb_connection_t *toolkitX11 = m_toolkitX11;
    if (toolkitX11 && xcb_connection_has_error(toolkitX11)) {
        return true;
    }
    const int watched = m_watched;
    // Nothing is watched before connect(), after stopWatching() or on a platform without a server,
    // so nothing can be lost.
    if (watched < 0) {
        return false;
    }
    // Only the server's end wakes this: what it sends is the toolkit's to read.
    pollfd end{watched, POLLRDHUP, 0};
    // Restored below, so that the caller does not see an errno left by poll.
    const int savedErrno = errno;
    int ready = 0;
    do {
        ready = ::poll(&end, 1, graceMs);
    } while (ready < 0 && errno == EINTR);
    errno = savedErrno;
    // Besides the requested hang-up, poll reports errors and invalid descriptors, and these count
    // as a loss too; a timeout gives 0.
    return ready > 0;
}

void DisplayConnection::stopWatching()
{
    // The watched values are cleared before the connections behind them are closed, so that a
    // lost() called from then on finds nothing to poll. Each member is reset once released, which
    // makes a second call, such as the destructor's, harmless.
    m_watched = -1;
    m_toolkitX11 = nullptr;
    closeOwnX11();
    if (m_ownWayland >= 0) {
        ::close(m_ownWayland);
        m_ownWayland = -1;
    }
}

void DisplayConnection::closeOwnX11()
{
    // Disconnecting also closes the descriptor, so m_watched must have been pointed elsewhere
    // first, as both callers do.
    if (m_ownX11) {
        xcb_disconnect(m_ownX11);
        m_ownX11 = nullptr;
    }
}
