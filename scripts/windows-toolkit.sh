#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows with MinGW-w64 from Debian's own qt6-base source package (the
# version of the host's Qt, whose moc, rcc and uic the cross build uses) and installs it into
# the cache, and GoogleTest for the unit tests from Debian's googletest source beside it; a
# second run finds them and only prints where they are.
#   scripts/windows-toolkit.sh
# Cache: ${ELEMENTSUCHE_CACHE:-$HOME/.cache/elementsuche}; the whole log of a build is
# $cache/logs/<name>.log. An interrupted run of Qt's build resumes where it stopped.
# Only qtbase is built, and of it only what the program and its tests use: Core, Gui, Widgets,
# Test, the platform plugins windows and offscreen, the image formats PNG and ICO.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

toolchain_source=cmake/toolchains/mingw-w64-x86_64.cmake
cache=${ELEMENTSUCHE_CACHE:-$HOME/.cache/elementsuche}
qt_version=6.4.2
name=qt-$qt_version-mingw-w64
prefix=$cache/$name
build=$cache/$name-build
log=$cache/logs/$name.log
stamp=$prefix/.installed
googletest_source=/usr/src/googletest
googletest_prefix=$cache/googletest-mingw-w64
googletest_stamp=$googletest_prefix/.installed
# Inside the installation, because Qt's own toolchain file (bin/qt-cmake) loads it from there.
toolchain=$prefix/toolchain/mingw-w64-x86_64.cmake

# Everything left out is either unused by the program or needs a library that is not there for
# MinGW; the libraries Qt brings along are used in place of any from the system.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF
    # Left on by itself, dynamic OpenGL would still be compiled in, against the missing OpenGL.
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_direct2d=OFF
    # Qt's DirectWrite font database is compiled only with Direct2D, which the Windows platform
    # plugin does not allow for; the plugin's default, the GDI font database, stays.
    -DFEATURE_directwrite3=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    # Debian's source leaves out src/3rdparty/wintab, which tablet input on Windows needs.
    -DFEATURE_tabletevent=OFF
)

say() {
    echo "windows-toolkit: $*"
}

# Runs a step niced (the two cores are shared), its output appended to the log; on failure the
# end of the log is shown.
step() {
    local title=$1 started
    shift
    say "$title (log: $log)"
    started=$(date +%s)
    echo "=== $(date -u '+%F %T') $title: $*" >>"$log"
    if ! nice -n 19 "$@" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        say "failed: $title; the whole log is $log" >&2
        return 1
    fi
    echo "=== $(date -u '+%F %T') $title took $(($(date +%s) - started)) s" | tee -a "$log"
}

# Identifies what gets built: a change to the options or the toolchain builds it again. How many
# jobs build it is no part of it.
build_key() {
    {
        echo "$qt_version"
        printf '%s\n' "${configure_options[@]}"
        cat "$toolchain_source"
    } | sha256sum | cut -d' ' -f1
}

# apt-get source needs a deb-src entry; it is added for the mirror apt already uses for this
# Debian release, from its deb822 .sources file or its one-line entry, as root (through sudo for
# a user who may use it).
ensure_source_entry() {
    local codename entry=/etc/apt/sources.list.d/elementsuche-deb-src sources lines as_root=()
    if grep -qsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
        return 0
    fi
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    codename=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release)
    sources=$(awk -v codename="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && $0 ~ "(^|\n)Suites:[^\n]*[ \t]" codename "([ \t]|\n|$)" {
            sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
        /dev/null /etc/apt/sources.list.d/*.sources)
    lines=$({ grep -hsE "^deb [^#]* $codename( |$)" /etc/apt/sources.list \
        /etc/apt/sources.list.d/*.list || true; } | sed 's/^deb /deb-src /')
    if [ -z "$sources$lines" ]; then
        say "found no mirror for $codename in /etc/apt to add a deb-src entry for" >&2
        return 1
    fi
    [ -z "$sources" ] || printf '%s\n' "$sources" | "${as_root[@]}" tee "$entry.sources" >/dev/null
    [ -z "$lines" ] || printf '%s\n' "$lines" | "${as_root[@]}" tee "$entry.list" >/dev/null
    say "added a deb-src entry for the $codename mirror: $(ls "$entry".*)"
    "${as_root[@]}" apt-get update
}

# Prints the directory of the unpacked source, fetching it from the mirror the first time.
fetch_source() {
    local version directory
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    if [ "${version%%+*}" != "$qt_version" ]; then
        say "the host's Qt is $version, the cross build needs its tools at $qt_version" >&2
        return 1
    fi
    directory=$cache/src/qt6-base-${version%-*}
    directory=${directory/:/}
    if ! [ -e "$directory/.unpacked" ]; then
        ensure_source_entry >&2
        rm -rf "$directory"
        mkdir -p "$cache/src"
        (cd "$cache/src" && step "fetching and unpacking qt6-base $version" \
            apt-get source "qt6-base=$version") >&2
        touch "$directory/.unpacked"
    fi
    echo "$directory"
}

# The MinGW runtime DLLs go beside Qt's, so that Qt's and our programs run under Wine from there.
copy_mingw_runtime() {
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$prefix/bin/"
    done
}

# The same for GoogleTest: its version from Debian and the toolchain.
googletest_key() {
    {
        dpkg-query -W -f='${Version}\n' googletest
        cat "$toolchain_source"
    } | sha256sum | cut -d' ' -f1
}

install_qt() {
    local key
    key=$(build_key)
    if [ "$(cat "$stamp" 2>/dev/null)" = "$key" ]; then
        say "Qt $qt_version for Windows (MinGW-w64) is installed: $prefix"
        return 0
    fi
    local source
    source=$(fetch_source)
    if [ "$(cat "$build/.key" 2>/dev/null)" != "$key" ]; then
        say "configuring afresh in $build"
        rm -rf "$build" "$prefix"
        mkdir -p "$build" "$(dirname "$toolchain")"
        cp "$toolchain_source" "$toolchain"
        step "configuring" cmake -S "$source" -B "$build" "${configure_options[@]}" \
            "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_INSTALL_PREFIX=$prefix"
        echo "$key" >"$build/.key"
    fi
    step "building (about an hour on two cores; progress: tail -f $log)" \
        cmake --build "$build" --parallel "$(nproc)"
    step "installing into $prefix" cmake --install "$build"
    copy_mingw_runtime
    echo "$key" >"$stamp"
    say "Qt $qt_version for Windows (MinGW-w64) is installed: $prefix ($(du -sh "$prefix" | cut -f1))"
}

# Static libraries, so that the tests need no DLL of theirs under Wine. A few minutes; built
# afresh when anything changed.
install_googletest() {
    local key build_dir
    key=$(googletest_key)
    if [ "$(cat "$googletest_stamp" 2>/dev/null)" = "$key" ]; then
        say "GoogleTest for Windows (MinGW-w64) is installed: $googletest_prefix"
        return 0
    fi
    build_dir=$cache/googletest-mingw-w64-build
    local log=$cache/logs/googletest-mingw-w64.log
    rm -rf "$build_dir" "$googletest_prefix"
    step "configuring GoogleTest" cmake -S "$googletest_source" -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_TOOLCHAIN_FILE=$PWD/$toolchain_source" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON "-DCMAKE_INSTALL_PREFIX=$googletest_prefix"
    step "building GoogleTest" cmake --build "$build_dir" --parallel "$(nproc)"
    step "installing GoogleTest into $googletest_prefix" cmake --install "$build_dir"
    rm -rf "$build_dir"
    echo "$key" >"$googletest_stamp"
}

mkdir -p "$cache/logs"
bash scripts/install-deps.sh windows
install_qt
install_googletest
say "build the program with: scripts/build.sh windows"
