# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced after x11session.sh. The main window as a user meets it: where its controls are and
# the steps taken on them. Places are client coordinates at 96 dpi, read off a screenshot;
# form1_dpi scales them for a run at another density.

readonly FORM1_CAPTION='Suche nach dem Vorhandensein eines Elements'
readonly FORM1_TITLE="^$FORM1_CAPTION\$"
readonly FORM1_ERROR_DIALOG_TITLE='^elementsuche$'

declare -A -r FORM1_CONTROLS=(
    [edit]='175 114'
    [search]='159 166'
    [fill]='159 206'
    [retry]='136 367'
    [close]='136 407'
)
# The result label, with room for its widest answer.
readonly -a FORM1_RESULT_REGION=(120 40 500 110)

form1_dpi=96
# Set to 1 by a script that answers the error dialog: its buttons are then found by name on the
# accessibility bus. Off otherwise, as the bus costs start-up time and memory that others measure.
form1_accessible=0
form1_window=
form1_dialog=

form1_scaled() { echo $(($1 * form1_dpi / 96)); }

# The dialog's buttons are found by their names on the accessibility bus, which a private D-Bus
# session carries; the session's daemon is ended with the X session.
form1_start_bus() {
    [[ -z ${form1_bus:-} ]] || return 0
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        x11_fail "pyatspi is missing (Debian: python3-pyatspi)"
    local address pid
    { read -r address && read -r pid; } < <(dbus-daemon --session --fork --print-address=1 \
        --print-pid=1) || x11_fail "no D-Bus session daemon (Debian: dbus-daemon)"
    x11_pids+=("$pid")
    export DBUS_SESSION_BUS_ADDRESS=$address
    form1_bus=$address
}

# Starts the program and waits until its main window is shown and has the focus.
form1_start() {
    local dpi_setting=(-u QT_FONT_DPI) accessibility=()
    ((form1_dpi == 96)) || dpi_setting=("QT_FONT_DPI=$form1_dpi")
    if ((form1_accessible)); then
        form1_start_bus
        accessibility=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    fi
    x11_start_program env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS "${dpi_setting[@]}" \
        "${accessibility[@]}" QT_QPA_PLATFORM=xcb "$1"
    form1_window=$(x11_wait_for_window "$FORM1_TITLE")
    x11_activate "$form1_window"
}

form1_click() {
    local x y
    read -r x y <<<"${FORM1_CONTROLS[$1]}"
    x11_click "$form1_window" "$(form1_scaled "$x")" "$(form1_scaled "$y")"
}

form1_enter_search_text() {
    form1_click edit
    x11_key ctrl+a
    x11_type "$1"
}

form1_result_picture() {
    local scaled=() n
    for n in "${FORM1_RESULT_REGION[@]}"; do
        scaled+=("$(form1_scaled "$n")")
    done
    x11_region_picture "$form1_window" "${scaled[0]}x${scaled[1]}+${scaled[2]}+${scaled[3]}"
}

# A drawn label has its text on the background: more than one colour.
form1_result_drawn() {
    local picture
    picture=$(form1_result_picture) && [[ $picture != '1 '* ]]
}

form1_result_is() {
    local picture
    picture=$(form1_result_picture) && [[ $picture == "$1" ]]
}

form1_result_differs() {
    local picture
    picture=$(form1_result_picture) && [[ $picture != "$1" ]]
}

# Prints the picture of the result label once the window has drawn it.
form1_wait_for_result() {
    x11_wait_until form1_result_drawn || x11_fail "the result label is never drawn"
    form1_result_picture
}

# Fills at random and searches for the text; waits until the label shows the answer, unlike the
# picture given.
form1_fill_and_search() {
    form1_click fill
    form1_enter_search_text "$1"
    form1_click search
    x11_wait_until form1_result_differs "$2" || x11_fail "the search gave no answer"
}

form1_wait_for_error_dialog() { x11_wait_for_window "$FORM1_ERROR_DIALOG_TITLE"; }

# A search for a text that is no integer (12a unless given), right after a fill: the error
# dialog comes up.
form1_bring_up_error_dialog() {
    form1_click fill
    form1_enter_search_text "${1:-12a}"
    form1_click search
    form1_dialog=$(form1_wait_for_error_dialog)
    x11_activate "$form1_dialog"
}

# Reads the error dialog from the accessibility bus: dialog_bus.py COMMAND PID ARGUMENTS...
form1_dialog_bus() {
    ((form1_accessible)) || x11_fail "the script reads the error dialog: set form1_accessible=1"
    # shellcheck disable=SC2154 # x11session.sh, sourced first, sets x11_program_pid
    timeout "$x11_patience" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/dialog_bus.py" \
        "$1" "$x11_program_pid" "${@:2}"
}

# Prints "X Y WIDTH HEIGHT" on the screen of each of the error dialog's buttons named.
form1_dialog_buttons() {
    form1_dialog_bus buttons "$@" || x11_fail "the error dialog shows no buttons named $*"
}

# Prints every name, description and text the error dialog puts on the bus, one JSON string a line.
form1_dialog_texts() {
    form1_dialog_bus texts "${FORM1_ERROR_DIALOG_TITLE:1:-1}" ||
        x11_fail "the error dialog is not on the accessibility bus"
}

form1_click_dialog_button() {
    local x y width height
    read -r x y width height < <(form1_dialog_buttons "$1")
    [[ -n ${height:-} ]] || x11_fail "the error dialog's button $1 was not found"
    x11_xdotool mousemove 0 0
    x11_xdotool mousemove --sync $((x + width / 2)) $((y + height / 2)) click 1
}
form1_answer_ok() { form1_click_dialog_button OK; }
form1_answer_abort() { form1_click_dialog_button Abort; }
