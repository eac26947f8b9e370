#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Starts the screen reader Orca through its own command, /usr/bin/orca, with the arguments given,
but beside any other Orca on the machine.

Orca's command refuses to start while another process of the same user is named "orca", and
names itself so: two test runs at once, or a test beside the user's own screen reader, would stop
each other. Here the command runs with those two steps left out; everything else is Orca's own.
"""
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: None
sys.exit(command.main())
