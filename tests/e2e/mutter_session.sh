#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# On GNOME's compositor mutter, with Qt's GTK platform theme, the program as a Wayland client
# (Qt draws its title bar) and as an X11 client of mutter's Xwayland (mutter draws it): a search
# answers, and the error dialog keeps its place and size when its title bar is double-clicked,
# and on Wayland when its maximise or its minimise button is clicked; on Xwayland mutter offers
# neither maximising nor minimising it. On Wayland mutter opens it below the main window. A click
# on the blocked main window leaves the dialog the keys: Escape, or Return, answers it, and then
# Alt+C closes the main window with exit code 0.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/muttersession.sh"
source "$here/lib/waylandsession.sh"
source "$here/lib/form1.sh"
form1_accessible=1
export XDG_CURRENT_DESKTOP=GNOME

readonly DIALOG_TITLE=${FORM1_ERROR_DIALOG_TITLE:1:-1}
# Qt's title bar on Wayland: its frame's left and top edges, the middles of the maximise and the
# minimise buttons left of the client area's right edge and above its top.
readonly QT_FRAME_LEFT=3 QT_FRAME_TOP=30 QT_MAXIMISE_LEFT=37 QT_MINIMISE_LEFT=60 QT_BUTTON_ABOVE=15

# Set by the platform's start: the client area of the main window on the screen, and of the dialog
main_left='' main_top=''
dialog_left='' dialog_top='' dialog_width=''

click() { x11_xdotool mousemove "$1" "$2" click 1; }

click_control() {
    local x y
    read -r x y <<<"${FORM1_CONTROLS[$1]}"
    click $((main_left + x)) $((main_top + y))
}

main_window_texts() { form1_dialog_bus texts "$FORM1_CAPTION" 2>/dev/null; }
answer_shown() {
    local texts
    texts=$(main_window_texts) && grep -qx "\"$1\"" <<<"$texts"
}

# Out of the range the fill draws from: the answer is NEIN.
search_shows_no() {
    click_control fill
    click_control edit
    x11_key ctrl+a
    x11_type 99999
    click_control search
    x11_wait_until answer_shown NEIN || x11_fail "the search never showed NEIN"
}

# After an answer the search waits for Retry and a new fill.
bring_up_error_dialog() {
    click_control retry
    click_control fill
    click_control edit
    x11_key ctrl+a
    x11_type 12a
    click_control search
}

# Waits until the output looks as it did before, with the pointer out of the way.
expect_output_as_before() {
    mutter_park_pointer
    x11_wait_until output_is "$1" ||
        x11_fail "$2 left the dialog elsewhere or in another size; screen kept"
}
output_is() { [[ $(mutter_output_picture) == "$1" ]]; }

# --- Wayland: what Qt asks of mutter is in its protocol log (WAYLAND_DEBUG=1)

# A press of the left mouse button (BTN_LEFT) that reached the program
readonly LEFT_PRESS='wl_pointer@[0-9]*\.button([0-9]*, [0-9]*, 272, 1)'
protocol_count_beyond() { (($(wayland_protocol_count "$1") > $2)); }
placed_windows_at_least() { (($(mutter_placed_windows | wc -l) >= $1)); }

# mutter's names of the program's windows: the first it places is the main window.
placed_before=0
main_frame=
dialog_frame=

wayland_start() {
    local left top
    placed_before=$(mutter_placed_windows | wc -l)
    mutter_start_program wayland WAYLAND_DEBUG=1 \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
    x11_wait_until placed_windows_at_least $((placed_before + 1)) ||
        x11_fail "mutter never placed the main window"
    main_frame=$(mutter_placed_windows | sed -n "$((placed_before + 1))p")
    read -r left top _ < <(mutter_window_frame "$main_frame")
    main_left=$((left + QT_FRAME_LEFT)) main_top=$((top + QT_FRAME_TOP))
    x11_wait_until main_window_texts >/dev/null || x11_fail "the main window never showed"
}

wayland_wait_for_dialog() {
    local left top width main_top_edge main_height
    x11_wait_until placed_windows_at_least $((placed_before + 2)) ||
        x11_fail "mutter never placed the error dialog"
    dialog_frame=$(mutter_placed_windows | sed -n "$((placed_before + 2))p")
    read -r left top width _ < <(mutter_window_frame "$dialog_frame")
    dialog_left=$((left + QT_FRAME_LEFT)) dialog_top=$((top + QT_FRAME_TOP))
    dialog_width=$((width - 2 * QT_FRAME_LEFT))
    read -r _ main_top_edge _ main_height < <(mutter_window_frame "$main_frame")
    ((top >= main_top_edge + main_height)) ||
        x11_fail "mutter opened the dialog at $left,$top, not below the main window" \
            "($main_top_edge+$main_height)"
    x11_wait_until form1_dialog_texts >/dev/null
}

# Maximised, the dialog asks to be restored at once, and is then shown anew: mutter may leave the
# restored dialog where the maximised one stood, and places a new one below the main window again.
wayland_try_to_resize_dialog() {
    local before presses dialog shown
    dialog=$(wayland_toplevel_titled "$DIALOG_TITLE")
    shown=$(wayland_toplevels_titled "$DIALOG_TITLE")
    mutter_park_pointer
    before=$(mutter_output_picture)
    click $((dialog_left + dialog_width - QT_MAXIMISE_LEFT)) $((dialog_top - QT_BUTTON_ABOVE))
    x11_wait_until protocol_count_beyond "xdg_toplevel@$dialog\.unset_maximized()" 0 ||
        x11_fail "the dialog never asked to be restored after a click on its maximise button"
    x11_wait_until wayland_titled_anew "$DIALOG_TITLE" "$shown" ||
        x11_fail "the dialog was not shown anew after a click on its maximise button"
    expect_output_as_before "$before" "the maximise button"
    dialog=$(wayland_toplevel_titled "$DIALOG_TITLE")

    # The first press starts a move, whose grab keeps its release from the dialog.
    presses=$(wayland_protocol_count "$LEFT_PRESS")
    x11_xdotool mousemove $((dialog_left + 20)) $((dialog_top - QT_BUTTON_ABOVE)) click --repeat 2 1
    x11_wait_until protocol_count_beyond "$LEFT_PRESS" $((presses + 1)) ||
        x11_fail "the double click on the dialog's title bar never reached it"
    wayland_protocol_has "-> xdg_toplevel@$dialog\.move(" ||
        x11_fail "the dialog's title bar never asked mutter to move the dialog"
    expect_output_as_before "$before" "a double click on the title bar"
}

# Qt's title bar offers to minimise the dialog and mutter hides it on request, and xdg-shell has
# no request to show it again: the dialog comes back as a window of its own.
wayland_try_to_minimise_dialog() {
    local before dialog shown
    dialog=$(wayland_toplevel_titled "$DIALOG_TITLE")
    shown=$(wayland_toplevels_titled "$DIALOG_TITLE")
    mutter_park_pointer
    before=$(mutter_output_picture)
    click $((dialog_left + dialog_width - QT_MINIMISE_LEFT)) $((dialog_top - QT_BUTTON_ABOVE))
    x11_wait_until protocol_count_beyond "xdg_toplevel@$dialog\.set_minimized()" 0 ||
        x11_fail "the click on the dialog's minimise button never reached it"
    x11_wait_until wayland_titled_anew "$DIALOG_TITLE" "$shown" ||
        x11_fail "the dialog stayed hidden after a click on its minimise button"
    expect_output_as_before "$before" "the minimise button"
}

# The last toplevel with the dialog's title destroyed after it got the title. awk reads the whole
# log: a reader that stops early ends the writer of its pipe, which fails the check under pipefail.
wayland_dialog_gone() {
    wayland_protocol_log | awk -v titled="set_title(\"$DIALOG_TITLE\")" '
        / -> xdg_toplevel@[0-9]+\./ && index($0, titled) {
            match($0, /xdg_toplevel@[0-9]+/)
            toplevel = substr($0, RSTART, RLENGTH)
            gone = 0
        }
        toplevel != "" && index($0, " -> " toplevel ".destroy()") { gone = 1 }
        END { exit !gone }'
}
wayland_keyboard_back() { wayland_keyboard_entered; }

# --- Xwayland: the X11 tools read mutter's Xwayland

xwayland_main=

xwayland_start() {
    mutter_start_program xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
    xwayland_main=$(mutter_on_xwayland x11_wait_for_window "$FORM1_TITLE")
    read -r main_left main_top _ < <(mutter_on_xwayland x11_window_geometry "$xwayland_main")
    x11_wait_until main_window_texts >/dev/null || x11_fail "the main window never showed"
}

xwayland_wait_for_dialog() {
    xwayland_dialog=$(mutter_on_xwayland x11_wait_for_window "$FORM1_ERROR_DIALOG_TITLE")
    read -r dialog_left dialog_top dialog_width _ < <(
        mutter_on_xwayland x11_window_geometry "$xwayland_dialog")
    x11_wait_until form1_dialog_texts >/dev/null
    # Until then mutter draws its title bar as inactive, and Qt its buttons.
    x11_wait_until xwayland_focus_on "$xwayland_dialog" ||
        x11_fail "the dialog never got the keyboard focus"
}
xwayland_focus_on() { [[ $(mutter_on_xwayland xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }

xwayland_try_to_resize_dialog() {
    local actions before top
    actions=$(mutter_on_xwayland xprop -id "$xwayland_dialog" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *MAXIMIZE* && $actions != *MINIMIZE* ]] ||
        x11_fail "mutter offers to maximise or minimise the dialog: $actions"
    IFS=', ' read -r _ _ top _ < <(mutter_on_xwayland xprop -id "$xwayland_dialog" \
        _NET_FRAME_EXTENTS | sed 's/.*= //')
    mutter_park_pointer
    before=$(mutter_output_picture)
    x11_xdotool mousemove $((dialog_left + dialog_width / 2)) $((dialog_top - top / 2)) \
        click --repeat 2 1
    expect_output_as_before "$before" "a double click on the title bar"
}

xwayland_dialog_gone() { mutter_on_xwayland x11_window_hidden "$FORM1_ERROR_DIALOG_TITLE"; }
xwayland_keyboard_back() { xwayland_focus_on "$xwayland_main"; }

# A corner of the main window that the dialog leaves free.
click_main_window_beside_dialog() { click $((main_left + 600)) $((main_top + 20)); }

# Answers the dialog by the key after a click on the main window; Alt+C then closes the program.
answer_after_click_on_main_window() {
    local platform=$1 key=$2
    click_main_window_beside_dialog
    x11_key "$key"
    x11_wait_until "${platform}_dialog_gone" || x11_fail "$key after a click on the main window" \
        "did not reach the dialog"
    x11_wait_until "${platform}_keyboard_back" || x11_fail "the main window never got the keyboard back"
    x11_key alt+c
    x11_expect_exit 0
}

x11_start_server
form1_start_bus
mutter_start_compositor
for platform in wayland xwayland; do
    x11_case="$platform, Escape"
    "${platform}_start"
    search_shows_no
    bring_up_error_dialog
    "${platform}_wait_for_dialog"
    "${platform}_try_to_resize_dialog"
    [[ $platform != wayland ]] || wayland_try_to_minimise_dialog
    answer_after_click_on_main_window "$platform" Escape

    x11_case="$platform, Return"
    "${platform}_start"
    bring_up_error_dialog
    "${platform}_wait_for_dialog"
    answer_after_click_on_main_window "$platform" Return
done
