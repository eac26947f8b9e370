# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced after x11session.sh and freshroot.sh by the package's checks: the package made from a
# built build folder, and the probe built like the program (wholetextsprobe) run where it is
# installed.
# x11_dir and fresh_root come from the files sourced before.
# shellcheck disable=SC2154

# Makes the Debian package with cpack; package_file is its path.
# shellcheck disable=SC2034
package_file=
package_make() {
    local build_dir=$1 package_dir=$x11_dir/package debs
    cpack --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >"$x11_dir/cpack.log" 2>&1 ||
        { cat "$x11_dir/cpack.log" >&2; x11_fail "cpack failed (is the build folder built?)"; }
    debs=("$package_dir"/*.deb)
    ((${#debs[@]} == 1)) || x11_fail "cpack made ${#debs[@]} packages, expected one"
    package_file=${debs[0]}
}

# Copies the build folder's probe into the fresh root.
package_install_probe() {
    local probe=$1/tests/packaging/wholetextsprobe
    [[ -x $probe ]] || x11_fail "$probe is not built"
    fresh_root_as_root cp "$probe" "$fresh_root/tmp/"
}

# Runs the probe in the fresh root with the variables given, at the design density and at twice
# that; the run fails with its report unless the default font is a proportional one and every
# text of the window is whole and readable in it. Prints what the probe saw of the desktop and
# the default font; its reports stay in the session's folder as wholetexts-NAME-DPI.log.
package_probe() {
    local name=$1 dpi log
    shift
    for dpi in 96 192; do
        log=$x11_dir/wholetexts-$name-$dpi.log
        fresh_root_run env -i DISPLAY="$DISPLAY" HOME=/root QT_QPA_PLATFORM=xcb QT_FONT_DPI=$dpi \
            "$@" /tmp/wholetextsprobe >"$log" 2>&1 ||
            x11_fail "at $dpi dpi the window's texts are not whole and readable in a proportional" \
                "default font: $(cat "$log")"
        echo "$name, $dpi dpi:" \
            "$(grep -E '^(platform|desktop|window|default)' "$log" | paste -sd ';')"
    done
}
