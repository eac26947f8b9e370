#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Finds the buttons of a program's dialog by their names, over AT-SPI.

  dialog_buttons.py PID NAME...   prints "X Y WIDTH HEIGHT" on the screen for each named push
                                  button shown by the process, in the order asked; waits up to
                                  the session's patience for them, exits 1 if one never shows
"""
import os
import sys
import time

import pyatspi


def shown_buttons(node):
    """Every push button shown below the node, by its name (the mnemonic's & left out). A
    table's tens of thousands of cells are no place for one."""
    role = node.getRoleName()
    if role == "push button" and node.getState().contains(pyatspi.STATE_SHOWING):
        yield node.name, node
    if role == "table":
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from shown_buttons(child)


def find(pid, names):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            buttons = dict(shown_buttons(app))
            if all(name in buttons for name in names):
                return [buttons[name] for name in names]
    return None


def main():
    pid, names = int(sys.argv[1]), sys.argv[2:]
    deadline = time.monotonic() + int(os.environ.get("E2E_PATIENCE", "60"))
    while (buttons := find(pid, names)) is None:
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: no shown buttons named {', '.join(names)}")
        time.sleep(0.1)
    for button in buttons:
        extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(extents.x, extents.y, extents.width, extents.height)


if __name__ == "__main__":
    main()
