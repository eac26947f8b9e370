// SPDX-License-Identifier: MIT
#include "ui/forms/handlerguard.h"

#include <exception>
#include <utility>

namespace {
std::exception_ptr pending;
} // namespace

void HandlerGuard::run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // Handlers run one at a time, each to its end, so at most one error waits.
        if (!pending) {
            pending = std::current_exception();
        }
    }
}

void HandlerGuard::rethrowPending()
{
    if (pending) {
        std::rethrow_exception(std::exchange(pending, nullptr));
    }
}
