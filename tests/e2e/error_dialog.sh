#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# A search text that is no integer brings up the error dialog. OK, Return, Escape and the
# dialog's close request let the program go on with a usable window; Abort ends it with 0. On
# every desktop the buttons read OK, then Abort, from left to right.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/x11session.sh"
source "$here/form1.sh"
form1_accessible=1

answer_ok() { form1_answer_ok; }
answer_abort() { form1_answer_abort; }
answer_return() { x11_key Return; }
answer_escape() { x11_key Escape; }
answer_alt_f4() { x11_key alt+F4; }

bring_up_error_dialog() {
    form1_start "$program"
    form1_bring_up_error_dialog
}

expect_program_goes_on() {
    x11_wait_window_gone "$FORM1_ERROR_DIALOG_TITLE"
    x11_expect_program_running
    x11_window_shown "$FORM1_TITLE" || x11_fail "the main window is gone"
    form1_click close
    x11_expect_exit 0
}

x11_start_session
for x11_case in ok return escape alt_f4; do
    bring_up_error_dialog
    "answer_$x11_case"
    expect_program_goes_on
done

x11_case=abort
bring_up_error_dialog
answer_abort
x11_expect_exit 0

expect_ok_left_of_abort() {
    local ok_x ok_width abort_x
    { read -r ok_x _ ok_width _ && read -r abort_x _; } < <(form1_dialog_buttons OK Abort)
    [[ -n ${abort_x:-} ]] || x11_fail "the dialog's buttons were not found"
    ((ok_x + ok_width <= abort_x)) || x11_fail "Abort is left of OK"
}

for desktop in '' GNOME KDE; do
    x11_case="order on ${desktop:-a generic desktop}"
    if [[ -n $desktop ]]; then export XDG_CURRENT_DESKTOP=$desktop; else unset XDG_CURRENT_DESKTOP; fi
    bring_up_error_dialog
    expect_ok_left_of_abort
    answer_ok
    expect_program_goes_on
done
