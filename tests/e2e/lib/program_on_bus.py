# SPDX-License-Identifier: MIT
"""The program's process as the accessibility bus (AT-SPI) shows it, found by the process's id."""
import os
import time

import pyatspi


def applications(pid):
    """The process's applications on the bus that have windows. A process can put more than one
    there: with Qt's GTK platform theme (Debian: qt6-gtk-platformtheme) on a GNOME desktop, GTK
    adds an application of its own, with no windows, often before Qt's."""
    return [app for app in pyatspi.Registry.getDesktop(0)
            if app is not None and app.get_process_id() == pid and app.childCount > 0]


def wait_for(look, what):
    """What look() returns once it is not None, within the session's patience; exits 1 naming
    what never showed."""
    deadline = time.monotonic() + int(os.environ.get("E2E_PATIENCE", "60"))
    while (found := look()) is None:
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: no {what}")
        time.sleep(0.1)
    return found
