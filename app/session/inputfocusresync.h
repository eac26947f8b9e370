// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWindow;

// On X11 the toolkit counts its own request to activate a window as the activation, and a
// window it believes to have the focus takes the focus out of the application when it goes: a
// moment later unless the X server reports a focus change first. A window manager that keeps
// the focus on a window the modal dialog blocks (kwin, when that window is clicked) never
// reports one: the toolkit believes the dialog has the focus, the X server gives it to the
// blocked window, and once the dialog is gone the application stays inactive with the focus on
// its own window: keys reach the window, but no shortcut nor Tab works. Whenever the toolkit
// takes the focus out of the application, the window that holds the X server's input focus is
// activated again.
class InputFocusResync : public QObject
{
    Q_OBJECT

  public:
    explicit InputFocusResync(QObject *parent = nullptr);

  private:
    void focusWindowChanged(QWindow *focusWindow);
    // The program's top-level window that holds the display server's input focus, where the
    // server tells.
    static QWindow *holderOfInputFocus();
};
