#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Many starts and ends in a row, by the Close button, by the window manager's close request
# and by Abort in the error dialog: every run ends with exit code 0 within a few seconds.
# Usage: start_stop.sh path/to/elementsuche [cycles]
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche [cycles]}
cycles=${2:-100}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"
form1_accessible=1

end_by_button() { form1_click close; }
end_by_close_request() { x11_key alt+F4; }
end_by_abort() {
    form1_bring_up_error_dialog
    form1_answer_abort
}

ways=(button close_request abort)
x11_start_session
for ((cycle = 0; cycle < cycles; ++cycle)); do
    x11_case="${ways[cycle % ${#ways[@]}]}_$cycle"
    form1_start "$program"
    "end_by_${ways[cycle % ${#ways[@]}]}"
    x11_expect_exit 0
done
echo "$cycles starts and ends, every one with exit code 0"
