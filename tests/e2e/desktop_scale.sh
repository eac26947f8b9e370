#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Each way a desktop asks for a scale of 2 (the font resolution, the X resource Xft.dpi, Qt's
# scale factor, a screen's scale factor) gives the window laid out for 192 dpi: 1522 x 954 pixels
# of client area. Resolutions no screen has give the window for 48 or 480 dpi, and scale factors
# that are no positive number the window for 96 dpi: 761 x 477.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

# Starts the program with the settings, checks its client area's size and closes it.
expect_window_size() {
    local expected=$1 width height
    shift
    x11_start_program env -u QT_FONT_DPI -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=xcb "$@" "$program"
    form1_window=$(x11_wait_for_window "$FORM1_TITLE")
    read -r _ _ width height < <(x11_window_geometry "$form1_window")
    [[ "${width}x$height" == "$expected" ]] ||
        x11_fail "the window is ${width}x$height, expected $expected"
    x11_activate "$form1_window"
    x11_key alt+F4
    x11_expect_exit 0
}

x11_start_session
x11_case='font resolution'
expect_window_size 1522x954 QT_FONT_DPI=192
x11_case='scale factor'
expect_window_size 1522x954 QT_SCALE_FACTOR=2
x11_case='screen scale factors'
expect_window_size 1522x954 QT_SCREEN_SCALE_FACTORS=2
x11_case='too low a resolution'
expect_window_size 380x238 QT_FONT_DPI=1
x11_case='too high a resolution'
expect_window_size 3805x2385 QT_FONT_DPI=100000
# Qt used to make no window of 0 and a window of 65376 pixels, or none, of -1.
for factor in 0 -1; do
    x11_case="scale factor $factor"
    expect_window_size 761x477 QT_SCALE_FACTOR=$factor
done

x11_case=Xft.dpi
timeout "$x11_patience" xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n' ||
    x11_fail "cannot set Xft.dpi"
expect_window_size 1522x954
x11_case='Xft.dpi and the screen scale factor, as Plasma sets them'
expect_window_size 1522x954 QT_SCREEN_SCALE_FACTORS=2
