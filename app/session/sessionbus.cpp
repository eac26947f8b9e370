// SPDX-License-Identifier: MIT
#include "app/session/sessionbus.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

namespace {

// A value in a D-Bus address: bytes other than these are written as %XX.
QByteArray addressValue(const QByteArray &bytes)
{
    return bytes.toPercentEncoding("/.*", "~");
}

} // namespace

void SessionBus::neverAutolaunch()
{
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Where the user's bus is kept when the runtime folder is not set: the folder a login
    // session gets.
    QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtimeFolder.isEmpty()) {
        runtimeFolder = QStringLiteral("/run/user/%1").arg(::getuid());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + addressValue(QFile::encodeName(runtimeFolder + QStringLiteral("/bus"))));
#endif
}

void SessionBus::leaveAccessibilityToQt()
{
#if defined(Q_OS_LINUX)
    qputenv("NO_AT_BRIDGE", "1");
#endif
}
