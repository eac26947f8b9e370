#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Starts that a desktop does not make but a user can: stderr a pipe whose reader has gone
# (`elementsuche 2>&1 | true`), where the first warning used to end the program; and no session
# bus, where D-Bus used to start one through dbus-launch (Debian: dbus-x11) and leave it running.
# Each time the window opens, Alt+C closes it with exit code 0, and nothing started for the
# program outlives it.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

# The processes, other than the session's, that inherited its runtime folder: any the program
# started. The display number does not tell them: an older process can have had it too.
left_behind() {
    local process pid
    for process in /proc/[0-9]*; do
        pid=${process#/proc/}
        [[ " ${x11_pids[*]} $$ $BASHPID " == *" $pid "* ]] && continue
        { tr '\0' '\n' <"$process/environ"; } 2>/dev/null |
            grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
            echo "$pid $({ tr '\0' ' ' <"$process/cmdline"; } 2>/dev/null)"
    done
    return 0
}

open_and_close() {
    form1_window=$(x11_wait_for_window "$FORM1_TITLE")
    x11_activate "$form1_window"
    x11_key alt+c
    x11_expect_exit 0
}

x11_start_session

x11_case='stderr a closed pipe'
fifo=$x11_dir/stderr
mkfifo "$fifo"
{ true <"$fifo"; } &
exec {closed}>"$fifo"
wait $!
# An ignored scale factor makes the program warn before its window opens.
env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=nan "$program" 2>&"$closed" &
x11_program_pid=$!
exec {closed}>&-
open_and_close

x11_case='no session bus'
command -v dbus-launch >/dev/null || x11_fail "dbus-launch is missing (Debian: dbus-x11)"
x11_start_program env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb "$program"
open_and_close
stray=$(left_behind)
[[ -z $stray ]] || x11_fail "processes outlive the program: $stray"
