#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# A session by mouse and keyboard: fill, search for 0, reset, then the Close button ends the
# program. The result label must change with the search and come back with the reset.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

x11_start_session
form1_start "$program"
start_label=$(form1_wait_for_result)

form1_fill_and_search 0 "$start_label"

form1_click retry
x11_wait_until form1_result_is "$start_label" || x11_fail "the reset left the answer shown"

form1_click close
x11_expect_exit 0
