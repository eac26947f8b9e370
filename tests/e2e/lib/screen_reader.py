#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader learns of the program over AT-SPI.

  screen_reader.py listen   announces itself as a screen reader on the accessibility bus and
                            prints "ready", then one line "ROLE<tab>NAME" for every object that
                            announces a new name, until it is ended
  screen_reader.py check PID
                            checks the tree of the process's windows: a frame named by its
                            caption, each group once, the edit box named by its label, the grid
                            a table named Zahlenfeld with its headings and cells that tell their
                            row and column; exits 1 on a fault
"""
import sys

import pyatspi
from gi.repository import Gio, GLib

from program_on_bus import applications, wait_for

APP_NAME = "elementsuche"
TITLE = "Suche nach dem Vorhandensein eines Elements"
GROUPS = ("Eingabeparameter", "Ausgabeparameter", "Programmsteuerung")


def announce_screen_reader():
    """As a screen reader does, so that the program turns its accessibility on by itself."""
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
        GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                               GLib.Variant("b", True))),
        None, Gio.DBusCallFlags.NONE, -1, None)


def listen():
    def on_name_changed(event):
        print(f"{event.source.getRoleName()}\t{event.source.name}", flush=True)

    announce_screen_reader()
    pyatspi.Registry.registerEventListener(on_name_changed,
                                           "object:property-change:accessible-name")
    print("ready", flush=True)
    pyatspi.Registry.start()


def walk(node):
    """Every object below the node, the cells of tables left out."""
    yield node
    if node.getRoleName() != "table":
        for i in range(node.childCount):
            yield from walk(node.getChildAtIndex(i))


def table_faults(node):
    """The grid: its rows below the headings, cells that tell their place and their headings,
    and only the cells on screen as children, so that reading the window never walks them all."""
    faults = []
    table = node.queryTable()
    shape = (table.nRows, table.nColumns)
    if shape != (30000, 2):
        faults.append(f"the table has {shape} rows and columns")
    headings = [table.getColumnHeader(column).name for column in range(table.nColumns)]
    if headings != ["Index", "Value"]:
        faults.append(f"the column headings are {headings}")
    for row in (4, 29999):
        index = table.getAccessibleAt(row, 0).name
        if index != str(row + 1):
            faults.append(f"row {row} has the index {index}")
    index = table.getIndexAt(4, 1)
    told = (table.getRowAtIndex(index), table.getColumnAtIndex(index))
    if told != (4, 1):
        faults.append(f"the cell in row 4, column 1 tells {told}")
    if not 0 < node.childCount < 100:
        faults.append(f"the table has {node.childCount} children")
    return faults


def check(pid):
    faults = []
    apps = wait_for(lambda: applications(pid) or None, f"{APP_NAME} with windows on the bus")
    if [a.name for a in apps] != [APP_NAME]:
        faults.append(f"the process shows the applications {[a.name for a in apps]}")
    app = apps[0]
    windows = [f"{w.getRoleName()} '{w.name}'" for w in app]
    if windows != [f"frame '{TITLE}'"]:
        faults.append(f"the program's windows are {windows}")
    nodes = list(walk(app))
    for group in GROUPS:
        found = [f"{n.getRoleName()} '{n.name}'" for n in nodes if n.name == group]
        if found != [f"panel '{group}'"]:
            faults.append(f"group {group} appears as {found}")

    edits = [n for n in nodes if n.getRoleName() == "text"]
    labels = [r.getTarget(0).name for r in edits[0].getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY] if edits else []
    if len(edits) != 1 or edits[0].name != "Suchgröße" or labels != ["Suchgröße"]:
        faults.append(f"edit boxes {[e.name for e in edits]}, labelled by {labels}")

    tables = [n for n in nodes if n.getRoleName() == "table"]
    if [t.name for t in tables] != ["Zahlenfeld"]:
        faults.append(f"tables {[t.name for t in tables]}")
    else:
        faults.extend(table_faults(tables[0]))

    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["listen"]:
        listen()
    elif sys.argv[1:2] == ["check"] and len(sys.argv) == 3:
        sys.exit(check(int(sys.argv[2])))
    else:
        sys.exit(__doc__)
