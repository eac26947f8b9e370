#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Every way of closing the main window ends the program with exit code 0 and no question, and so
# does another client destroying the window (xdotool windowclose).
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

close_by_button() { form1_click close; }
close_by_access_key() { x11_key alt+c; }
close_by_alt_f4() { x11_key alt+F4; }
close_by_close_box() { x11_click_close_box "$form1_window"; }
close_by_another_client() { x11_xdotool windowclose "$form1_window"; }

x11_start_session
for x11_case in button access_key alt_f4 close_box another_client; do
    form1_start "$program"
    "close_by_$x11_case"
    x11_expect_exit 0
done
