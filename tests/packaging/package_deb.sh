#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR/..
# Makes the Debian package from a built build folder, checks its files and lintian's verdict,
# unpacks it into a scratch root and starts the program from there in a private X server, with
# the system's libraries as an installed program finds them.
#   package_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir=$(realpath "$1")
app_id=$2
tests=$(dirname "$0")/..

source "$tests/e2e/x11session.sh"
source "$tests/e2e/form1.sh"

package_dir=$x11_dir/package
cpack --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >"$x11_dir/cpack.log" 2>&1 ||
    { cat "$x11_dir/cpack.log" >&2; x11_fail "cpack failed (is the build folder built?)"; }
debs=("$package_dir"/*.deb)
((${#debs[@]} == 1)) || x11_fail "cpack made ${#debs[@]} packages, expected one"
deb=${debs[0]}

package=$(dpkg-deb -f "$deb" Package)
icons=/usr/share/icons/hicolor
expected_files=$(sort <<EOF_FILES
/usr/bin/elementsuche
/usr/share/applications/$app_id.desktop
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/doc/$package/copyright
/usr/share/doc/$package/changelog.gz
/usr/share/man/man1/elementsuche.1.gz
$icons/16x16/apps/$app_id.png
$icons/32x32/apps/$app_id.png
$icons/48x48/apps/$app_id.png
$icons/64x64/apps/$app_id.png
$icons/128x128/apps/$app_id.png
$icons/256x256/apps/$app_id.png
$icons/scalable/apps/$app_id.svg
EOF_FILES
)
# Regular files only: the folders they need come with them.
actual_files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\./, "", $6); print $6 }' | sort)
[[ $actual_files == "$expected_files" ]] ||
    x11_fail "the package's files differ: $(diff <(echo "$expected_files") <(echo "$actual_files"))"

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
    x11_fail "the computed dependencies lack Qt Widgets: $(dpkg-deb -f "$deb" Depends)"

lintian_log=$x11_dir/lintian.log
lintian --fail-on error "$deb" >"$lintian_log" 2>&1 ||
    { cat "$lintian_log" >&2; x11_fail "lintian found errors"; }
! grep '^E: ' "$lintian_log" || x11_fail "lintian found errors"

root=$x11_dir/root
dpkg-deb -x "$deb" "$root"
x11_case="installed program"
x11_start_session
form1_start "$root/usr/bin/elementsuche"
form1_wait_for_result >/dev/null
# On X11 a desktop finds the window's menu entry, and with it the icon, by the window's class.
wm_class=$(timeout "$x11_patience" xprop -id "$form1_window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[[ $wm_class == "$entry_class" ]] ||
    x11_fail "the window's class $wm_class is not the desktop entry's $entry_class"
x11_key alt+c
x11_expect_exit 0
