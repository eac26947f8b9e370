// SPDX-License-Identifier: MIT
#include "ui/controls/thandlerguard.h"

#include <utility>

std::exception_ptr THandlerGuard::s_pending;

void THandlerGuard::Run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // Handlers run one at a time, each to its end, so at most one error waits.
        if (!s_pending) {
            s_pending = std::current_exception();
        }
    }
}

void THandlerGuard::RethrowPending()
{
    if (s_pending) {
        std::rethrow_exception(std::exchange(s_pending, nullptr));
    }
}
