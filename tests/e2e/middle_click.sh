#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The X11 selection that the middle button pastes into the edit box goes where the click falls,
# as in any line edit on the desktop: "7", offered by another program (xclip), lands among the
# blanks of "1          2", not at the cursor after the "2".
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

command -v xclip >/dev/null || x11_fail "xclip is missing (Debian: xclip)"

primary_selection() { timeout "$x11_patience" xclip -o -selection primary 2>/dev/null; }
primary_holds() { [[ $(primary_selection) == "$1" ]]; }
primary_matches() { [[ $(primary_selection) =~ $1 ]]; }

x11_start_session
form1_start "$program"
form1_enter_search_text '1          2'

printf 7 | xclip -quiet -selection primary -i >"$x11_dir/xclip.log" 2>&1 &
x11_pids+=("$!")
x11_wait_until primary_holds 7 || x11_fail "xclip did not take the primary selection"

# The box's click point lies among the blanks.
read -r x y <<<"${FORM1_CONTROLS[edit]}"
x11_xdotool mousemove 0 0
x11_xdotool mousemove --sync --window "$form1_window" "$x" "$y" click 2

# Selecting all offers the box's text as the primary selection.
x11_key ctrl+a
x11_wait_until primary_matches '^1 +7 +2$' ||
    x11_fail "the middle button did not paste where it was clicked: $(primary_selection)"

x11_key alt+c
x11_expect_exit 0
