#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The program as a screen reader meets it over AT-SPI: once a screen reader is announced on the
# accessibility bus, the tree shows a frame with the window's caption, each group once, the edit
# box named by its label and grid cells that tell their row and column, and the answer is told as
# soon as it changes. Runs on a private D-Bus session, which ends with the script and takes the
# accessibility bus with it.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

[[ -x /usr/bin/python3 ]] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    x11_fail "pyatspi is missing (Debian: python3-pyatspi)"
reader=(/usr/bin/python3 "$here/lib/screen_reader.py")

told() { grep -qx "$1" "$x11_dir/told.log"; }

x11_start_session
# Started within the X session, so that the accessibility bus it launches keeps its socket in
# the session's own runtime folder: a shared one would let two runs at once take each other's.
form1_start_bus
"${reader[@]}" listen >"$x11_dir/told.log" 2>"$x11_dir/reader.log" &
x11_pids+=($!)
x11_wait_until told ready || x11_fail "the screen reader did not start"

form1_start "$program"
start_label=$(form1_wait_for_result)
"${reader[@]}" check "$x11_program_pid" 2>>"$x11_dir/reader.log" || {
    cat "$x11_dir/reader.log" >&2
    x11_fail "the window's tree is not what a screen reader needs"
}

x11_case='answer told'
form1_fill_and_search 0 "$start_label"
x11_wait_until told $'label\t\(JA\|NEIN\)' || x11_fail "the answer was not told"
form1_click retry
x11_wait_until told $'label\t???' || x11_fail "the reset answer was not told"

form1_click close
x11_expect_exit 0
