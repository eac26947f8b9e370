#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# On a 640x480 screen at 288 dpi, OK and Abort of the error dialog lie inside the screen. The
# dialog comes from appprobe, which reports an error from a handler of a small window of its own.
set -euo pipefail
probe=${1:?usage: $0 path/to/appprobe}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"
form1_accessible=1

readonly SCREEN_WIDTH=640 SCREEN_HEIGHT=480
x11_screen=${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24
x11_start_session
timeout "$x11_patience" xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
    $'Xft.dpi:\t288\n' || x11_fail "cannot set Xft.dpi"
form1_start_bus
x11_start_program env -u QT_FONT_DPI -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$probe" handler-error none

buttons=$(form1_dialog_buttons OK Abort)
(($(wc -l <<<"$buttons") == 2)) || x11_fail "the dialog's buttons were not found: $buttons"
while read -r x y width height; do
    ((x >= 0 && y >= 0 && x + width <= SCREEN_WIDTH && y + height <= SCREEN_HEIGHT)) ||
        x11_fail "a button of the dialog is ${width}x$height at $x,$y, off the screen"
done <<<"$buttons"
