// SPDX-License-Identifier: MIT
#include "app/session/startupoutput.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A file in memory stands in for stderr: a pipe would block a start that writes more than it
// holds (WAYLAND_DEBUG=1 writes the whole protocol).
std::atomic<int> heldFile = -1;
std::atomic<int> realStderr = -1;

void writeAll(int file, const char *bytes, ssize_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(file, bytes, size_t(length));
        if (written <= 0) {
            return;
        }
        bytes += written;
        length -= written;
    }
}

// Puts the real stderr back; returns the file that held the output, or -1.
int restoreStderr()
{
    const int held = heldFile.exchange(-1);
    const int real = realStderr.exchange(-1);
    if (held >= 0) {
        ::dup2(real, STDERR_FILENO);
        ::close(real);
    }
    return held;
}

} // namespace

void StartUpOutput::hold()
{
    std::fflush(stderr);
    const int held = ::memfd_create("elementsuche-start-up-output", MFD_CLOEXEC);
    const int real = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (held < 0 || real < 0 || ::dup2(held, STDERR_FILENO) < 0) {
        // No stderr to hold, or no room: the output goes out as it comes.
        for (const int file : {held, real}) {
            if (file >= 0) {
                ::close(file);
            }
        }
        return;
    }
    realStderr = real;
    heldFile = held;
}

void StartUpOutput::release()
{
    const int held = restoreStderr();
    if (held < 0) {
        return;
    }
    char buffer[4096];
    off_t offset = 0;
    ssize_t length = 0;
    while ((length = ::pread(held, buffer, sizeof buffer, offset)) > 0) {
        writeAll(STDERR_FILENO, buffer, length);
        offset += length;
    }
    ::close(held);
}

void StartUpOutput::drop()
{
    const int held = restoreStderr();
    if (held >= 0) {
        ::close(held);
    }
}
