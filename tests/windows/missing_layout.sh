#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Usage: missing_layout.sh path/to/appprobe.exe QT_PREFIX
# The Windows build under Wine: a window class without its layout resource fails at the start,
# before any window is shown, with the error dialog; OK then ends the program with exit code 217,
# Abort with 0. The probe of the application object creates such a window.
set -euo pipefail
probe=${1:?usage: $0 path/to/appprobe.exe QT_PREFIX}
here=$(dirname "$0")
source "$here/lib/winesession.sh"

# The dialog's caption is the application's title: the executable's name.
dialog_title="^$(basename "$probe" .exe)\$"

start_probe() {
    wine_start_program "$probe" missing-layout
    x11_wait_for_window "$dialog_title" >/dev/null
}

wine_start_session "${2:?usage: $0 path/to/appprobe.exe QT_PREFIX}"

x11_case=OK
start_probe
wine_answer_ok
x11_expect_exit 217

x11_case=Abort
start_probe
wine_answer_abort
x11_expect_exit 0
