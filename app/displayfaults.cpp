// SPDX-License-Identifier: MIT
#include "app/displayfaults.h"

#include "app/tapplication.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

// Stands between the toolkit and its message handler to turn a failed start or a broken X11
// connection into one line on stderr and an exit. watch() installs handle(), which queues messages
// in heldMessages while startingUp is set; a fatal one makes startUpFailure() search that queue
// for the cause, and endWith() prints it. startUpDone() replays the queue to previousHandler, and
// later messages go there directly unless they report the broken connection. watch() has to come
// first, because it sets previousHandler.
struct HeldMessage
{
    QtMsgType type;
    // The pointers are kept, not copies of the strings, so what they point to must live until
    // startUpDone() replays the message.
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
bool startingUp = false;
QList<HeldMessage> heldMessages;
QByteArray linePrefix;

[[noreturn]] void endWith(const QString &reason)
{
    std::fprintf(stderr, "%s%s\n", linePrefix.constData(), reason.toLocal8Bit().constData());
    // _Exit need not flush the streams, so it is done by hand.
    std::fflush(stderr);
    // Nothing is kept beyond the run, so nothing is lost by ending here, and the toolkit is in
    // no state to be torn down.
    std::_Exit(TApplication::EntryErrorExitCode);
}

bool heldMessageContains(const QString &text)
{
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        if (message.text.contains(text)) {
            return true;
        }
    }
    return false;
}

QString platformAsked()
{
    // Captures the name between the quotes: platform plugin "xcb" yields xcb. If no held message
    // has this form, the environment variable stands in.
    static const QRegularExpression quoted(QStringLiteral("platform plugin \"([^\"]*)\""));
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QRegularExpressionMatch match = quoted.match(message.text);
        if (match.hasMatch()) {
            return match.captured(1);
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

QString startUpFailure()
{
    // The cause is sought in the messages before the fatal one, which handle() does not queue.
    if (heldMessageContains(QStringLiteral("could not connect to display"))) {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty()) {
            return QStringLiteral("no display: start the program in a desktop session or set "
                                  "DISPLAY");
        }
        return QStringLiteral("cannot reach the display \"%1\": start the program in a desktop "
                              "session or set DISPLAY to a display that runs")
            .arg(display);
    }
    // Any fatal message without a held connection failure ends up here.
    return QStringLiteral("the platform plugin \"%1\" cannot be loaded: unset QT_QPA_PLATFORM "
                          "or install the plugin")
        .arg(platformAsked());
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (startingUp) {
        if (type == QtFatalMsg) {
            endWith(startUpFailure());
        }
        heldMessages.append(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        endWith(QStringLiteral("the connection to the display was lost"));
    }
    previousHandler(type, context, text);
}

} // namespace

void DisplayFaults::watch(const QString &programName)
{
    linePrefix = programName.isEmpty() ? QByteArray() : programName.toLocal8Bit() + ": ";
    // Set before the handler is installed, so that the very first message is held already.
    startingUp = true;
    previousHandler = qInstallMessageHandler(handle);
}

void DisplayFaults::startUpDone()
{
    // Cleared before the replay: a message raised meanwhile must not be appended to the list being
    // walked.
    startingUp = false;
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}
