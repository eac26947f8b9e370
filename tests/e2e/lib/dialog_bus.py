#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads a program's dialog from the accessibility bus (AT-SPI), as a screen reader finds it.

  dialog_bus.py buttons PID NAME...  prints "X Y WIDTH HEIGHT" on the screen for each named push
                                     button shown by the process, in the order asked
  dialog_bus.py texts PID TITLE      prints, as one JSON string a line, every name, description
                                     and text of the shown window named TITLE and of all below it

Each waits up to the session's patience for what it looks for, and exits 1 if it never shows.
"""
import json
import sys

import pyatspi

from program_on_bus import applications, wait_for


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def below(node):
    """The node and all below it, depth first. A table's tens of thousands of cells hold no
    dialog."""
    yield node
    if node.getRoleName() == "table":
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from below(child)


def find_buttons(pid, names):
    buttons = {node.name: node for app in applications(pid) for node in below(app)
               if node.getRoleName() == "push button" and shown(node)}
    if all(name in buttons for name in names):
        return [buttons[name] for name in names]
    return None


def find_window(pid, title):
    for app in applications(pid):
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == title and shown(window):
                return window
    return None


def texts(window):
    for node in below(window):
        yield node.name
        yield node.description
        try:
            text = node.queryText()
        except NotImplementedError:
            continue
        yield text.getText(0, -1)


def main():
    command, pid, rest = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    if command == "buttons":
        buttons = wait_for(lambda: find_buttons(pid, rest),
                           f"shown buttons named {', '.join(rest)}")
        for button in buttons:
            extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(extents.x, extents.y, extents.width, extents.height)
    elif command == "texts":
        window = wait_for(lambda: find_window(pid, rest[0]), f"shown window named {rest[0]}")
        for text in texts(window):
            print(json.dumps(text))
    else:
        raise SystemExit(f"unknown command {command}")


if __name__ == "__main__":
    main()
