#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR/..
# Makes the Debian package from a built build folder, checks its files and lintian's verdict,
# installs it into a fresh Debian 12 root with what it depends on and nothing else, and starts
# the program there in a private X server: its window shows the heading whole, as it is laid out
# in the fonts the package depends on, and a probe built like the program finds its default font
# proportional and every text whole and readable.
#   package_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir=$(realpath "$1")
app_id=$2
tests=$(dirname "$0")/..

source "$tests/e2e/lib/x11session.sh"
source "$tests/e2e/lib/form1.sh"
source "$tests/packaging/freshroot.sh"
source "$tests/packaging/packagecheck.sh"
# Apart from the session's folder, which goes first: the root has the host's /dev bound in until
# its program has ended.
fresh_dir=$(mktemp -d)
trap 'x11_end; fresh_root_end; rmdir "$fresh_dir"' EXIT

package_make "$build_dir"
deb=$package_file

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

readonly HEADING='Existiert ein Element x in der Menge von n ganzzahligen Elementen???'
# The heading in the layout's face and size at 96 dpi: Times New Roman bold italic, 21 pixels.
readonly HEADING_FONT=/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf
readonly HEADING_COLOUR='rgb(128,0,0)'

# The width of what is drawn in the heading's colour in the picture.
heading_ink_width() {
    convert "$1" -fill white -fuzz 30% +opaque "$HEADING_COLOUR" -trim -format '%w' info:-
}

x11_case="installed in a fresh Debian root"
fresh_root_create "$fresh_dir" || x11_fail "no fresh Debian root (see $fresh_root_cache)"
fresh_root_install "$deb" >"$x11_dir/install.log" 2>&1 ||
    { tail -n 20 "$x11_dir/install.log" >&2; x11_fail "the package does not install into a fresh root"; }
x11_start_session
x11_start_program fresh_root_run env -i DISPLAY="$DISPLAY" HOME=/root QT_QPA_PLATFORM=xcb \
    /usr/bin/elementsuche
form1_window=$(x11_wait_for_window "$FORM1_TITLE")
x11_activate "$form1_window"
form1_wait_for_result >/dev/null

# Cut off where it does not fit, the heading's line is narrower or wider than the whole heading.
convert -background white -fill "$HEADING_COLOUR" -font "$HEADING_FONT" -density 72 -pointsize 21 \
    label:"$HEADING" "$x11_dir/heading-expected.png"
timeout "$x11_patience" import -silent -window "$form1_window" -crop 761x44+0+0 +repage \
    "$x11_dir/heading.png"
expected=$(heading_ink_width "$x11_dir/heading-expected.png")
shown=$(heading_ink_width "$x11_dir/heading.png")
((shown > expected - 12 && shown < expected + 12)) ||
    x11_fail "the heading is drawn $shown pixels wide, not the ${expected} of the whole" \
        "'$HEADING' in the layout's font: $(fresh_root_run fc-match 'Times New Roman:bold:italic')"

# The default font is a proportional one and every text of the window is whole and readable in
# it, at the design density and at twice that.
package_install_probe "$build_dir"
package_probe minimal

# On X11 a desktop finds the window's menu entry, and with it the icon, by the window's class.
wm_class=$(timeout "$x11_patience" xprop -id "$form1_window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$fresh_root/usr/share/applications/$app_id.desktop")
[[ $wm_class == "$entry_class" ]] ||
    x11_fail "the window's class $wm_class is not the desktop entry's $entry_class"
x11_key alt+c
x11_expect_exit 0
