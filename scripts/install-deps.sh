#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one place that installs Debian packages: each job names the groups it needs, and only
# what is missing is installed.
#   scripts/install-deps.sh [GROUP...]   default: build
# Groups:
#   build     building and running the program
#   test      the tests: GoogleTest, the private X and Wayland sessions, the screen reader Orca,
#             the fuzzer, the package checks (with a fresh Debian root made by debootstrap) and
#             the layout check of the C++ files (clang-format); and Qt's GTK platform theme,
#             which Debian's Qt recommends and desktops have, so that the tests meet the program
#             as it runs there; the default fonts of GNOME, KDE and the other desktops
#   bench     the benchmarks and the peak-memory measurement
#   package   making the Debian package
#   x11       a private X server with a window manager, driven by real input
#   wayland   a Wayland compositor in that X server, and Qt's platform for it
#   gnome     GNOME's compositor (mutter, nested in that X server) with its Xwayland
#   kde       KDE's window manager and compositor (kwin, for X11 and for Wayland)
#   fuzz      clang with libFuzzer and the sanitizer runtimes
#   pictures  rendering the SVG pictures into PNG and ICO
#   windows   building for Windows on this machine: the MinGW-w64 cross compiler, what building
#             Qt from Debian's source package needs (dpkg-dev for apt-get source, Qt's host
#             tools), GoogleTest's source, Wine to run the result and NSIS to make its setup
#             program
set -euo pipefail

# Prints the packages of the group, one a line.
group_packages() {
    case $1 in
    build)
        printf '%s\n' cmake g++ ninja-build pkg-config \
            qt6-base-dev libxcb1-dev fonts-liberation2 \
            fonts-dejavu-core
        ;;
    test)
        printf '%s\n' libgtest-dev lintian desktop-file-utils appstream \
            python3-pyatspi at-spi2-core dbus-daemon dbus-x11 debootstrap \
            orca speech-dispatcher speech-dispatcher-espeak-ng qt6-gtk-platformtheme \
            fonts-cantarell fonts-noto-core fonts-dejavu-core \
            clang-format
        group_packages x11
        group_packages wayland
        group_packages gnome
        group_packages kde
        group_packages fuzz
        group_packages package
        ;;
    bench) printf '%s\n' libbenchmark-dev time ;;
    package) printf '%s\n' dpkg-dev file ;;
    x11) printf '%s\n' xvfb openbox xdotool x11-utils x11-xserver-utils iproute2 imagemagick \
        xclip ;;
    wayland) printf '%s\n' weston qt6-wayland ;;
    gnome) printf '%s\n' mutter xwayland ;;
    kde) printf '%s\n' kwin-x11 kwin-wayland ;;
    fuzz) printf '%s\n' clang libclang-rt-14-dev ;;
    pictures) printf '%s\n' librsvg2-bin python3 ;;
    windows)
        printf '%s\n' g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev \
            cmake ninja-build perl python3 qt6-base-dev qt6-base-dev-tools googletest wine wine64 \
            nsis
        ;;
    *)
        echo "unknown package group: $1 (build, test, bench, package, x11, wayland, gnome, kde," \
            "fuzz, pictures, windows)" >&2
        return 1
        ;;
    esac
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

packages=()
for group in "${@:-build}"; do
    list=$(group_packages "$group")
    mapfile -t -O "${#packages[@]}" packages <<<"$list"
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
