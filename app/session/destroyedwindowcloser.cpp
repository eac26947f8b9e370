// SPDX-License-Identifier: MIT
#include "app/session/destroyedwindowcloser.h"

#include <QWidget>

#if defined(Q_OS_LINUX)
#include <xcb/xproto.h>
#endif

// Watches the raw X11 events for destroyed windows and closes the visible top-level widget that
// belonged to one; on other systems it does nothing.
bool DestroyedWindowCloser::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#if defined(Q_OS_LINUX)
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client and is masked out.
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    // A window the toolkit destroys itself has left the widgets' table by then.
    QWidget *widget =
        QWidget::find(static_cast<const xcb_destroy_notify_event_t *>(message)->window);
    if (widget && widget->isWindow() && widget->isVisible()) {
        // Queued, so that the widget closes after this event has been dealt with, not within the
        // filter.
        QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
