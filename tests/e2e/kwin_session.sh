#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# On KDE's kwin, with Qt's own KDE theme: on kwin_x11, and on kwin_wayland with the program on
# Wayland and on kwin's Xwayland. A fill and a search give an answer; the error dialog that a text
# no integer brings up is one kwin will not maximise, as it has one size; and once the blocked main
# window was clicked while the dialog was up, Escape closes the dialog and the keyboard still
# works: Alt+C closes the window with exit code 0.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"
source "$here/lib/kwinsession.sh"

readonly DIALOG_TITLE=${FORM1_ERROR_DIALOG_TITLE:1:-1}

click_control() {
    local x y
    read -r x y <<<"${FORM1_CONTROLS[$1]}"
    kwin_click $((main_left + x)) $((main_top + y))
}

result_picture() {
    local region=("${FORM1_RESULT_REGION[@]}")
    kwin_region_picture "${region[0]}x${region[1]}+$((main_left + region[2]))+$((main_top + region[3]))"
}

result_differs() {
    local picture
    picture=$(result_picture) && [[ $picture != "$1" ]]
}

search_for() {
    click_control edit
    x11_key ctrl+a
    x11_type "$1"
    click_control search
}

# A corner of the main window that the dialog leaves free, with room for a frame around it.
point_beside_dialog() {
    local x y frame=40
    for x in $((main_left + 10)) $((main_left + main_width - 10)); do
        for y in $((main_top + 10)) $((main_top + main_height - 10)); do
            if ((x < left - frame || x > left + width + frame ||
                y < top - frame || y > top + height + frame)); then
                echo "$x $y"
                return
            fi
        done
    done
    x11_fail "the dialog covers every corner of the main window"
}

run_on() {
    local before maximizable
    x11_case=$1
    kwin_start_program "$1" "$program"
    read -r main_left main_top main_width main_height _ < <(kwin_wait_for_window "$FORM1_CAPTION")
    x11_wait_until kwin_window_active "$FORM1_CAPTION" || x11_fail "the main window never became active"

    before=$(result_picture)
    click_control fill
    search_for 1
    x11_wait_until result_differs "$before" || x11_fail "the search gave no answer"

    # A search leaves the button off until the values are reset and filled anew.
    click_control retry
    click_control fill
    search_for 12a
    read -r left top width height maximizable _ < <(kwin_wait_for_window "$DIALOG_TITLE")
    [[ $maximizable == false ]] || x11_fail "kwin would maximise the dialog"

    read -r x y < <(point_beside_dialog)
    kwin_click "$x" "$y"
    x11_key Escape
    x11_wait_until kwin_window_hidden "$DIALOG_TITLE" || x11_fail "Escape did not close the dialog"
    x11_expect_program_running
    # On X11 the toolkit, which believed the dialog had the focus, takes the focus out of the
    # application 400 ms after the dialog has gone: the keys come once that moment is past.
    sleep 1
    x11_key alt+c
    x11_expect_exit 0
}

kwin_start_x11
run_on x11
kwin_start_wayland
run_on wayland
run_on xwayland
