// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Qt Widgets is built without C++ exception support, so an error thrown by an event
// handler must not unwind through its frames: their clean-ups would be skipped. Event
// handlers therefore run inside this guard, which parks the error; the application
// rethrows it and reports it as soon as Qt has handed the event back.
namespace HandlerGuard {

void run(const std::function<void()> &handler);
// Throws the parked error, if there is one, and forgets it.
void rethrowPending();

} // namespace HandlerGuard
