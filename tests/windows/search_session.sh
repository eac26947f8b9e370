#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Usage: search_session.sh path/to/elementsuche.exe QT_PREFIX
# The Windows build under Wine at 96 dpi: the main window's client area is 761 x 477; after a
# fill and a reset every value is 0, so a search for 0 answers JA and one for 1 NEIN; the Close
# button ends the program with exit code 0.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche.exe QT_PREFIX}
here=$(dirname "$0")
source "$here/lib/winesession.sh"

wine_start_session "${2:?usage: $0 path/to/elementsuche.exe QT_PREFIX}"
wine_start_form1 "$program"
read -r _ _ width height < <(x11_window_geometry "$form1_window")
[[ "$width x $height" == '761 x 477' ]] || x11_fail "the client area is $width x $height"
wine_expect_result '???'

x11_case='0 among the zeros'
wine_search_zeros_for 0
wine_expect_result JA

x11_case='1 among the zeros'
wine_search_zeros_for 1
wine_expect_result NEIN

x11_case=close
form1_click close
x11_expect_exit 0
