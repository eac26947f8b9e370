#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: wineprefix.sh DIR [DPI]
# Makes DIR a private Wine prefix for the tests of the Windows build, unattended and without a
# display, or leaves it as it is when an earlier run completed it with the same DPI (96 unless
# given). Inside the prefix only, Times New Roman and Courier New, the layout's fonts, are the
# metric-compatible Liberation Serif and Liberation Mono (fonts-liberation2), and the screen has
# DPI dots per inch. Nothing is written outside DIR: no menu entries or file associations on the
# host (winemenubuilder is off), and the prefix's user folders are its own, not links to $HOME.
#
# Run the programs with the same environment: WINEPREFIX=DIR WINEDEBUG=-all. The prefix's
# wineserver lingers a few seconds after its last program; `WINEPREFIX=DIR wineserver -k` ends it.
set -euo pipefail
prefix=${1:?usage: $0 DIR [DPI]}
dpi=${2:-96}
[[ $dpi =~ ^[1-9][0-9]*$ ]] || {
    echo "wineprefix.sh: the DPI must be a positive whole number, not $dpi" >&2
    exit 2
}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
# Written last, so that a prefix whose making was cut short is made anew.
complete_mark=$prefix/.elementsuche-prefix
[[ $(cat "$complete_mark" 2>/dev/null) != "dpi $dpi" ]] || exit 0

export WINEPREFIX=$prefix WINEDEBUG=-all
# Mono and Gecko would ask in a window whether to download themselves; the programs tested need
# neither. winemenubuilder writes menu entries and file associations into the host's desktop.
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
# Without a display Wine uses its null display driver: no X server is needed to make the prefix.
unset DISPLAY WAYLAND_DISPLAY

end_wineserver() { wineserver -k 2>/dev/null || true; }
trap end_wineserver EXIT

# Only an empty folder or an earlier prefix is emptied: the folder given may be the wrong one.
if [[ -n $(ls -A "$prefix") && ! -e $prefix/system.reg ]]; then
    echo "wineprefix.sh: $prefix is neither empty nor a Wine prefix; left as it is" >&2
    exit 2
fi
wineserver -k 2>/dev/null || true
find "$prefix" -mindepth 1 -delete
wineboot -i >"$prefix/wineboot.log" 2>&1 || {
    echo "wineprefix.sh: wineboot -i failed in $prefix; its log ends:" >&2
    tail -n 5 "$prefix/wineboot.log" >&2
    exit 1
}

# Wine links the prefix's Desktop, Documents and the like to the host user's folders.
while IFS= read -r -d '' link; do
    rm "$link"
    mkdir "$link"
done < <(find "$prefix/drive_c/users" -type l -print0)

settings=$prefix/elementsuche.reg
printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\DllOverrides]' \
    '"winemenubuilder.exe"=""' \
    '"mscoree"=""' \
    '"mshtml"=""' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Times New Roman"="Liberation Serif"' \
    '"Courier New"="Liberation Mono"' '' \
    '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
    "\"LogPixels\"=dword:$(printf '%08x' "$dpi")" '' >"$settings"
wine regedit /S "$settings"
# The registry reaches the prefix's files once its wineserver has ended.
wineserver -w
echo "dpi $dpi" >"$complete_mark"
