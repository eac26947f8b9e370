#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# On Wayland (weston) the error dialog is the main window's child: its surface names the main
# window's as its parent (xdg_toplevel.set_parent in the protocol that WAYLAND_DEBUG=1 logs), and
# a click on the main window leaves the dialog above it with the keys going to it: Return answers
# OK, and Alt+C then closes the window with exit code 0. After the maximise button that Qt draws in
# the dialog's title bar whatever its flags, the dialog is shown again as large as it was (weston
# places it anew where it likes); after the minimise button too.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/waylandsession.sh"
source "$here/lib/form1.sh"

readonly DIALOG_TITLE=${FORM1_ERROR_DIALOG_TITLE:1:-1}
# Qt draws a title bar above a window's client area, and a frame around it.
readonly FRAME=40

# Clicks at the point of weston's output and waits until the program has the click: weston
# raises what a click activates before it passes the click on.
click() {
    local clicks
    clicks=$(button_events)
    wayland_click "$1" "$2"
    x11_wait_until button_events_beyond "$clicks" || x11_fail "the click at $1,$2 never reached the program"
}

click_control() {
    local x y
    read -r x y <<<"${FORM1_CONTROLS[$1]}"
    click $((main_left + x)) $((main_top + y))
}

button_events() { wayland_protocol_count 'wl_pointer@[0-9]*\.button('; }
button_events_beyond() { (($(button_events) > $1)); }

# A corner of the main window that the dialog and its frame leave free.
point_beside_dialog() {
    local x y
    for x in $((main_left + 10)) $((main_right - 10)); do
        for y in $((main_top + 10)) $((main_bottom - 10)); do
            if ((x < left - FRAME || x > right + FRAME || y < top - FRAME || y > bottom + FRAME)); then
                echo "$x $y"
                return
            fi
        done
    done
    x11_fail "the dialog covers every corner of the main window"
}

asked_to_restore() { wayland_protocol_has "-> xdg_toplevel@$dialog\.unset_maximized()\$"; }
asked_to_minimise() { wayland_protocol_has "-> xdg_toplevel@$dialog\.set_minimized()\$"; }
dialog_shown_anew() { wayland_titled_anew "$DIALOG_TITLE" "$shown"; }

# Prints the titles of the program's windows, the topmost first.
stacking() { wayland_windows | awk '{ $1 = $2 = $3 = $4 = ""; sub(/^ +/, ""); print }'; }

x11_start_server
wayland_start_compositor
wayland_start_program WAYLAND_DEBUG=1 "$program"
read -r main_left main_top main_right main_bottom < <(wayland_wait_for_window "$FORM1_CAPTION")
click_control fill
click_control edit
x11_key ctrl+a
x11_type 12a
click_control search
read -r left top right bottom < <(wayland_wait_for_window "$DIALOG_TITLE")

main=$(wayland_toplevel_titled "$FORM1_CAPTION")
dialog=$(wayland_toplevel_titled "$DIALOG_TITLE")
wayland_protocol_has "-> xdg_toplevel@$dialog\.set_parent(xdg_toplevel@$main)\$" ||
    x11_fail "the dialog (xdg_toplevel@$dialog) never names the main window" \
        "(xdg_toplevel@$main) as its parent: set_parent is missing"

# Qt's title bar: 30 pixels above the client area, the maximise button's middle 37 pixels left of
# its right edge.
size="$((right - left))x$((bottom - top))"
shown=$(wayland_toplevels_titled "$DIALOG_TITLE")
click $((right - 37)) $((top - 15))
x11_wait_until asked_to_restore ||
    x11_fail "the dialog never asked to be restored after the click on its maximise button"
x11_wait_until dialog_shown_anew ||
    x11_fail "maximised, the dialog never came back: $(stacking | tr '\n' '|')"
read -r left top right bottom < <(wayland_wait_for_window "$DIALOG_TITLE")
[[ "$((right - left))x$((bottom - top))" == "$size" ]] ||
    x11_fail "maximised, the dialog changed its size: $left $top $right $bottom, where it was $size"
dialog=$(wayland_toplevel_titled "$DIALOG_TITLE")

# The minimise button's middle is 60 pixels left of the client area's right edge. weston hides
# the dialog on request, and xdg-shell has no request to show it again: the dialog comes back as a
# window of its own, and answers as below.
shown=$(wayland_toplevels_titled "$DIALOG_TITLE")
click $((right - 60)) $((top - 15))
x11_wait_until asked_to_minimise ||
    x11_fail "the dialog never asked to be minimised after the click on its minimise button"
x11_wait_until dialog_shown_anew ||
    x11_fail "minimised, the dialog never came back: $(stacking | tr '\n' '|')"
read -r left top right bottom < <(wayland_wait_for_window "$DIALOG_TITLE")

read -r x y < <(point_beside_dialog)
click "$x" "$y"
[[ $(stacking) == "$DIALOG_TITLE"$'\n'"$FORM1_CAPTION" ]] ||
    x11_fail "a click on the main window put it above the dialog: $(stacking | tr '\n' '|')"

x11_key Return
x11_wait_until wayland_window_hidden "$DIALOG_TITLE" || x11_fail "Return did not reach the dialog"
# weston gives the keyboard back to the main window a while after the dialog has gone.
x11_wait_until wayland_keyboard_entered || x11_fail "the main window never got the keyboard back"
x11_key alt+c
x11_expect_exit 0
