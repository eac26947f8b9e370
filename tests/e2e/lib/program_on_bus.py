# SPDX-License-Identifier: MIT
"""The program's process as the accessibility bus (AT-SPI) shows it, found by the process's id.

  program_on_bus.py toolkits PID   prints the toolkit of each application the process shows on
                                   the bus, windows or not, a line each
"""
import os
import sys
import time

import pyatspi


def applications(pid):
    """The process's applications on the bus that have windows. A process can put more than one
    there: with Qt's GTK platform theme (Debian: qt6-gtk-platformtheme) on a GNOME desktop, GTK
    adds an application of its own, with no windows, often before Qt's, unless the process keeps
    GTK's bridge off."""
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


def toolkits(pid):
    return [app.get_toolkit_name() for app in pyatspi.Registry.getDesktop(0)
            if app is not None and app.get_process_id() == pid]


if __name__ == "__main__" and sys.argv[1:2] == ["toolkits"]:
    print("\n".join(toolkits(int(sys.argv[2]))))
