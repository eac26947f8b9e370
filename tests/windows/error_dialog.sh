#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Usage: error_dialog.sh path/to/elementsuche.exe QT_PREFIX
# The Windows build under Wine: a search text that is no integer brings up the error dialog.
# OK (its access key Alt+O) closes it and the program goes on, with a window that takes input
# again; Abort ends the program at once with exit code 0.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche.exe QT_PREFIX}
here=$(dirname "$0")
source "$here/lib/winesession.sh"

# After a fill, a search for 12a.
bring_up_error_dialog() {
    wine_start_form1 "$program"
    form1_click fill
    form1_enter_search_text 12a
    form1_click search
    form1_wait_for_error_dialog >/dev/null
}

wine_start_session "${2:?usage: $0 path/to/elementsuche.exe QT_PREFIX}"

x11_case=OK
bring_up_error_dialog
wine_answer_ok
x11_wait_window_gone "$FORM1_ERROR_DIALOG_TITLE"
x11_expect_program_running
# The window takes input again. The failed search left the search and fill buttons disabled: a
# reset enables the fill, and a search after the next fill answers.
form1_click retry
wine_search_zeros_for 0
wine_expect_result JA
x11_key alt+c
x11_expect_exit 0

x11_case=Abort
bring_up_error_dialog
wine_answer_abort
x11_expect_exit 0
