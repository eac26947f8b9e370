// SPDX-License-Identifier: MIT
#include "app/session/inputfocusresync.h"

#include <QGuiApplication>
#include <QWindow>

// Answers a focus loss reported by the toolkit by looking up which window still holds the input
// focus and activating that one.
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
    // Null also when another program has the focus, which then keeps it.
    if (QWindow *holder = holderOfInputFocus()) {
        holder->requestActivate();
    }
}
