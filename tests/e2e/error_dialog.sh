#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# A search text that is no integer brings up the error dialog. OK, Return, Escape and the
# dialog's close request let the program go on with a usable window; Abort ends it with 0.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/x11session.sh"
source "$here/form1.sh"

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
