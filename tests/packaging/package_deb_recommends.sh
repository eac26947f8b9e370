#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR/..
# The Debian package installed into a fresh Debian 12 root as `apt install ./PACKAGE` does by
# default: with the packages it and its dependencies recommend, among them Qt's GTK platform
# theme (libqt6gui6 recommends qt6-gtk-platformtheme). There the probe built like the program
# finds the default font proportional and every text whole and readable, at 96 and 192 dpi, both
# with no desktop named and as GNOME, where the GTK theme loads.
#   package_deb_recommends.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "$1")
tests=$(dirname "$0")/..

source "$tests/e2e/lib/x11session.sh"
source "$tests/packaging/freshroot.sh"
source "$tests/packaging/packagecheck.sh"
# Apart from the session's folder, which goes first: the root has the host's /dev bound in until
# its programs have ended.
fresh_dir=$(mktemp -d)
trap 'x11_end; fresh_root_end; rmdir "$fresh_dir"' EXIT

package_make "$build_dir"

x11_case="installed with what it recommends"
fresh_root_create "$fresh_dir" || x11_fail "no fresh Debian root (see $fresh_root_cache)"
fresh_root_install "$package_file" recommends >"$x11_dir/install.log" 2>&1 ||
    { tail -n 20 "$x11_dir/install.log" >&2; x11_fail "the package does not install with what it recommends"; }
# shellcheck disable=SC2016 # dpkg-query's own format
fresh_root_run dpkg-query -W -f '${Status}' qt6-gtk-platformtheme 2>/dev/null |
    grep -q 'install ok installed' || x11_fail "apt brought no qt6-gtk-platformtheme along"
package_install_probe "$build_dir"
x11_start_session

package_probe 'no desktop named'
# With no session bus there, GLib would start one of its own (dbus-launch) that outlives the
# probe: the bus is named as missing.
package_probe GNOME XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1
for dpi in 96 192; do
    grep -qx 'platform theme plugin: libqgtk3\.so' "$x11_dir/wholetexts-GNOME-$dpi.log" ||
        x11_fail "as GNOME at $dpi dpi the probe ran without Qt's GTK theme:" \
            "$(cat "$x11_dir/wholetexts-GNOME-$dpi.log")"
done
