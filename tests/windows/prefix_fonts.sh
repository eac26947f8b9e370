#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Usage: prefix_fonts.sh path/to/fontfaceprobe.exe
# A prefix made by wineprefix.sh at 120 dpi gives the layout's fonts as Liberation's, with the
# metrics of Windows' own Times New Roman and Courier New (design units at an em of 2048), and
# reports that density. Without the mapping Wine gives both as Liberation Sans (1854|434|3642).
set -euo pipefail
probe=${1:?usage: $0 path/to/fontfaceprobe.exe}
here=$(dirname "$0")
prefix=$(mktemp -d)
end() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
}
trap end EXIT

bash "$here/wineprefix.sh" "$prefix" 120
seen=$(WINEPREFIX=$prefix WINEDEBUG=-all timeout 120 wine "$probe" "Times New Roman" \
    "Courier New" | tr -d '\r')
# FACE|FAMILY IN THE FONT FILE|ASCENT|DESCENT|WIDTH OF "Hxg" (H, x, g: 1479, 1024, 1024 and 3 x 1229)
expected='dpi|120
Times New Roman|Liberation Serif|1825|443|3527
Courier New|Liberation Mono|1705|615|3687'
[[ $seen == "$expected" ]] || {
    printf 'FAIL: the prefix gives\n%s\nexpected\n%s\n' "$seen" "$expected" >&2
    exit 1
}
