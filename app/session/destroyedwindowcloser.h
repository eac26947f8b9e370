// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

// Another client can destroy a window of ours on X11 (xdotool windowclose, a task manager's
// "kill window"); the toolkit then keeps a widget without a window, and the program would run
// on with nothing to close. Such a window is closed as its close box would close it.
class DestroyedWindowCloser : public QAbstractNativeEventFilter
{
  public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
