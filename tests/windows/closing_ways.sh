#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Usage: closing_ways.sh path/to/elementsuche.exe QT_PREFIX
# The Windows build under Wine: the access key of the Close button and the system's Alt+F4 end
# the program with exit code 0, from the edit box and from the fill button's click.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche.exe QT_PREFIX}
here=$(dirname "$0")
source "$here/lib/winesession.sh"

wine_start_session "${2:?usage: $0 path/to/elementsuche.exe QT_PREFIX}"
for key in alt+c alt+F4; do
    for place in edit fill; do
        x11_case="$key after a click on $place"
        wine_start_form1 "$program"
        form1_click "$place"
        x11_key "$key"
        x11_expect_exit 0
    done
done
