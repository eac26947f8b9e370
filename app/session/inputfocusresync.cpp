// SPDX-License-Identifier: MIT
#include "app/session/inputfocusresync.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(Q_OS_LINUX)
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// The toolkit's top-level window that holds the X server's input focus, if one does.
QWindow *holderOfInputFocus()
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
#else
QWindow *holderOfInputFocus()
{
    return nullptr;
}
#endif

} // namespace

InputFocusResync::InputFocusResync(QObject *parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &InputFocusResync::focusWindowChanged);
}

void InputFocusResync::focusWindowChanged(QWindow *focusWindow)
{
    // A modal window redirects any activation to itself.
    if (focusWindow || QGuiApplication::modalWindow()) {
        return;
    }
    if (QWindow *holder = holderOfInputFocus()) {
        holder->requestActivate();
    }
}
