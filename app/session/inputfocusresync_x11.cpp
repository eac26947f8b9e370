// SPDX-License-Identifier: MIT
#include "app/session/inputfocusresync.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

QWindow *InputFocusResync::holderOfInputFocus()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        return nullptr;
    }
    xcb_connection_t *connection = x11->connection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!reply) {
        return nullptr;
    }
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->isVisible() && window->winId() == reply->focus) {
            return window;
        }
    }
    return nullptr;
}
