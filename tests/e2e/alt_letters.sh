#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Alt with a letter that is no enabled mnemonic types nothing into the edit box: after such keys
# the search still reads the untouched "12" and answers instead of bringing up the error dialog.
# The enabled mnemonics Alt+R (Retry) and Alt+C (Close) keep working from the edit box.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

press_letters_without_mnemonic() { x11_key alt+r alt+x alt+s alt+shift+z alt+1; }

search_answers() {
    form1_click fill
    form1_click search
    x11_wait_until form1_result_differs "$1" || {
        x11_window_shown "$FORM1_ERROR_DIALOG_TITLE" && x11_fail "the edit box took a letter"
        x11_fail "the search gave no answer"
    }
}

x11_start_session
form1_start "$program"
start_label=$(form1_wait_for_result)

x11_case='at the start, Retry disabled'
press_letters_without_mnemonic
search_answers "$start_label"

x11_case='after a search, Retry enabled'
form1_click edit
x11_key alt+x alt+s alt+z
x11_key alt+r
x11_wait_until form1_result_is "$start_label" || x11_fail "Alt+R did not reset"
search_answers "$start_label"

x11_case='Alt+C'
form1_click edit
x11_key alt+c
x11_expect_exit 0
