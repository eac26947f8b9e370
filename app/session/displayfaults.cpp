// SPDX-License-Identifier: MIT
#include "app/session/displayfaults.h"

#include "app/session/displayconnection.h"
#include "app/session/startupoutput.h"

#include <QByteArray>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// How long a failed start, a crash or an exit of the toolkit's waits for the server's end to
// reach the program's own connection: a server that goes away closes its connections one after
// another.
constexpr int ServerEndGraceMs = 2000;
constexpr std::array CrashSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

DisplayConnection display;
QtMessageHandler previousHandler = nullptr;
// The toolkit's Wayland messages come from a thread of its own.
std::atomic<bool> startingUp = false;
QByteArray linePrefix;
int faultExitCode = 1;
// The line a crash writes, made beforehand: a signal handler may not allocate.
std::array<char, 1024> lossLine{};
std::atomic<size_t> lossLineLength = 0;
std::array<struct sigaction, CrashSignals.size()> previousCrashActions{};

QByteArray lineSaying(const QString &reason)
{
    return linePrefix + reason.toLocal8Bit() + '\n';
}

void prepareLossLine()
{
    const QByteArray line = lineSaying(display.lossDescription());
    lossLineLength = 0;
    const size_t length = std::min(size_t(line.size()), lossLine.size());
    std::memcpy(lossLine.data(), line.constData(), length);
    lossLineLength = length;
}

// Safe in a signal handler.
[[noreturn]] void endWithLine(const char *line, size_t length)
{
    // The toolkit's threads can see the end of the display at the same moment: one line only.
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (ending.test_and_set()) {
        for (;;) {
            ::pause();
        }
    }
    StartUpOutput::drop();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    // Nothing is kept beyond the run, so nothing is lost by ending here, and the toolkit is in
    // no state to be torn down.
    ::_exit(faultExitCode);
}

[[noreturn]] void endWith(const QString &reason)
{
    const QByteArray line = lineSaying(reason);
    endWithLine(line.constData(), size_t(line.size()));
}

void endIfLost(int graceMs)
{
    if (display.lost(graceMs)) {
        endWithLine(lossLine.data(), lossLineLength);
    }
}

void onCrash(int signal, siginfo_t *info, void *)
{
    endIfLost(ServerEndGraceMs);
    // Not the display's doing: the crash takes its course, through the handler there was before.
    StartUpOutput::release();
    const auto index = std::find(CrashSignals.begin(), CrashSignals.end(), signal);
    ::sigaction(signal, &previousCrashActions.at(size_t(index - CrashSignals.begin())), nullptr);
    // A fault of the processor recurs when the handler returns; a signal sent does not.
    if (info->si_code <= 0) {
        ::raise(signal);
    }
}

void catchCrashes()
{
    struct sigaction action = {};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t index = 0; index < CrashSignals.size(); ++index) {
        ::sigaction(CrashSignals.at(index), &action, &previousCrashActions.at(index));
    }
}

// Xlib ends the program with exit(1) when its connection breaks, and so does the toolkit after
// its warning.
void onExit()
{
    endIfLost(ServerEndGraceMs);
    StartUpOutput::release();
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Whatever the toolkit says once the display has gone is of no use beside the one line.
    endIfLost(0);
    if (startingUp && type == QtFatalMsg) {
        endIfLost(ServerEndGraceMs);
        endWith(display.platformFailure());
    }
    previousHandler(type, context, text);
}

} // namespace

void DisplayFaults::watch(const QString &programName, int exitCode)
{
    faultExitCode = exitCode;
    linePrefix = programName.isEmpty() ? QByteArray() : programName.toLocal8Bit() + ": ";
    if (!display.connect()) {
        endWith(display.failure());
    }
    prepareLossLine();
    if (display.watching()) {
        catchCrashes();
    }
    std::atexit(onExit);
    startingUp = true;
    StartUpOutput::hold();
    previousHandler = qInstallMessageHandler(handle);
}

void DisplayFaults::startUpDone()
{
    xcb_connection_t *toolkitX11 = nullptr;
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        toolkitX11 = x11->connection();
    }
#endif
    display.toolkitStarted(QGuiApplication::platformName(), toolkitX11);
    prepareLossLine();
    startingUp = false;
    StartUpOutput::release();
}

void DisplayFaults::stopWatching()
{
    qInstallMessageHandler(previousHandler);
    display.stopWatching();
}
