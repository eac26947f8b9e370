#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The program's connection to the display is cut (xkill on its window, as a user would): it
# ends with one line on stderr that says so and exit code 217.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/x11session.sh"
source "$here/form1.sh"

x11_start_session
form1_start "$program"
timeout "$x11_patience" xkill -id "$form1_window" >/dev/null || x11_fail "xkill failed"
x11_expect_exit 217
[[ $(<"$x11_dir/program.log") == *'elementsuche: the connection to the display was lost' ]] ||
    x11_fail "stderr does not end in the line that says what happened"
