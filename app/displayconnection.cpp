// SPDX-License-Identifier: MIT
#include "app/displayconnection.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Reaches a display server before the toolkit starts and later tells whether that server has gone.
// connect() walks the platforms in order, keeps the first one that reach() accepts and cuts
// QT_QPA_PLATFORM down to it and its successors; if none is accepted, m_failure says why. After
// that, toolkitStarted() takes note of the platform the toolkit really uses, and lost() polls the
// descriptor in m_watched. forget() gives up the program's own connection, on destruction or when
// the toolkit went to another kind of server.
int connectToSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too: the zeroed address must keep at least one zero
    // byte behind the copied path to end it.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) {
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        // The caller gets either a connected socket, which it then owns, or -1 with nothing left
        // open.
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

} // namespace

DisplayConnection::~DisplayConnection()
{
    forget();
}

QStringList DisplayConnection::platformsToTry()
{
    const QStringList asked =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    // A choice made in the environment is taken as it stands, without adding a fallback.
    if (!asked.isEmpty()) {
        return asked;
    }
    QStringList platforms;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        platforms << QStringLiteral("wayland");
    }
    // Comes last, as the fallback: a session with WAYLAND_DISPLAY set gives "wayland", then "xcb".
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
        // Plugin arguments are cut off and the case is levelled for serverOf(): "XCB:name=value"
        // becomes "xcb". The list itself keeps the full entry, which is what goes back into the
        // environment.
        const QString platform = platforms.at(index).section(u':', 0, 0).toLower();
        if (reach(platform)) {
            m_platform = platform;
            // Those before it could not be reached: the toolkit need not try them again.
            qputenv("QT_QPA_PLATFORM", platforms.sliced(index).join(u';').toLocal8Bit());
            return true;
        }
        // The first platform is the preferred one, so its failure is reported and not that of a
        // fallback tried after it.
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
    // A platform without a display server has nothing to connect to and counts as reached;
    // m_watched is left alone.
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
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect hands back an object even when it fails, so the error has to be asked for, and
    // the object released with xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        m_failure = QStringLiteral("cannot reach the display \"%1\": start the program in a "
                                   "desktop session or set DISPLAY to a display that runs")
                        .arg(display);
        return false;
    }
    m_ownX11 = connection;
    // The descriptor still belongs to the xcb connection and is merely borrowed for polling;
    // forget() relies on that.
    m_watched = xcb_get_file_descriptor(connection);
    return true;
}

bool DisplayConnection::connectWayland()
{
    const QByteArray handedOver = qgetenv("WAYLAND_SOCKET");
    if (!handedOver.isEmpty()) {
        // A parent process passed the connection: the toolkit takes that one.
        bool isNumber = false;
        const int socket = handedOver.toInt(&isNumber);
        // The duplicate stays valid when the toolkit closes the original. Duplicating also tests
        // the number: for a descriptor that is not open, fcntl returns -1.
        m_watched = isNumber ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
        m_server = QStringLiteral("the Wayland compositor of WAYLAND_SOCKET=%1")
                       .arg(QString::fromLocal8Bit(handedOver));
        // Written before the outcome is known; connect() looks at it after a failed attempt.
        m_failure = QStringLiteral("cannot reach %1: it names no open connection; unset "
                                   "WAYLAND_SOCKET")
                        .arg(m_server);
        return m_watched >= 0;
    }
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    QString path = name;
    // An absolute name is the socket's path already. Otherwise "wayland-1" in the folder
    // /run/user/1000 becomes /run/user/1000/wayland-1.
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
    const int socket = connectToSocket(QFile::encodeName(path));
    if (socket < 0) {
        m_failure = QStringLiteral("cannot reach %1: start the program in a desktop session or "
                                   "set WAYLAND_DISPLAY to a compositor that runs")
                        .arg(m_server);
        return false;
    }
    // Two descriptors now share one connection: the duplicate is kept for watching, and the
    // original goes to the toolkit, which finds its number in WAYLAND_SOCKET. The original must
    // therefore stay open here.
    m_watched = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    qputenv("WAYLAND_SOCKET", QByteArray::number(socket));
    return true;
}

QString DisplayConnection::platformFailure() const
{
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
    // Kinds of server are compared, not names: a change from "wayland" to "wayland-egl" keeps the
    // connection that is being watched.
    if (serverOf(platform) != serverOf(m_platform)) {
        // The toolkit could not use the platform connected to and went on to the next.
        forget();
        m_platform = platform;
        if (toolkitX11Connection) {
            m_server = x11ServerName(displayName());
        }
    }
    m_toolkitX11 = toolkitX11Connection;
}

// Waits up to graceMs for the server's end to close. With 0 it looks once and returns at once; a
// negative value would wait without limit.
bool DisplayConnection::lost(int graceMs) const
{
    xcb_connection_t *toolkitX11 = m_toolkitX11;
    if (toolkitX11 && xcb_connection_has_error(toolkitX11)) {
        return true;
    }
    const int watched = m_watched;
    // A negative descriptor means that there is nothing to watch, as on a platform without a
    // server, and that is no loss.
    if (watched < 0) {
        return false;
    }
    // Only the server's end wakes this: what it sends, the toolkit reads, or nobody does.
    pollfd end{watched, POLLRDHUP, 0};
    // poll may change errno, so the caller's value is put back afterwards.
    const int savedErrno = errno;
    int ready = 0;
    // A signal can interrupt the wait, which then begins anew with the full graceMs.
    do {
        ready = ::poll(&end, 1, graceMs);
    } while (ready < 0 && errno == EINTR);
    errno = savedErrno;
    // poll reports errors and a full hang-up unasked, so these count as a loss as well. A timeout
    // (0) and a failed poll (-1) do not.
    return ready > 0;
}

void DisplayConnection::forget()
{
    // Taken and cleared in one step, before anything is closed, so that a later lost() does not
    // poll a number that is no longer ours.
    const int watched = m_watched.exchange(-1);
    // xcb_disconnect closes its own descriptor, and a second close could hit an unrelated file
    // that has got the same number. The duplicate made for Wayland has no such owner and is closed
    // by hand.
    if (m_ownX11) {
        xcb_disconnect(m_ownX11);
        m_ownX11 = nullptr;
    } else if (watched >= 0) {
        ::close(watched);
    }
}
