// SPDX-License-Identifier: MIT
#include "app/session/inputfocusresync.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// Asks the X server for its input focus, waiting for the answer, and matches it against the
// program's visible top-level windows.
QWindow *InputFocusResync::holderOfInputFocus()
{
    // The offscreen platform answers as X11 too, with no connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return nullptr;
    }
    // xcb allocates the reply with malloc, so std::free must release it.
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!reply) {
        return nullptr;
    }
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // handle() is tested first: winId() would create a native window for a QWindow that has
        // none yet.
        if (window->handle() && window->isVisible() && window->winId() == reply->focus) {
            return window;
        }
    }
    return nullptr;
}
