// SPDX-License-Identifier: MIT
#include "app/session/inputfocusresync.h"

// Elsewhere the toolkit learns of every change of the input focus from the window system.
QWindow *InputFocusResync::holderOfInputFocus()
{
    return nullptr;
}
