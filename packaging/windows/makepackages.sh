#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows packages of a built Windows build folder: the setup program
# elementsuche-<version>-setup.exe (NSIS) and the portable elementsuche-<version>-windows-x64.zip,
# both of the same files: the program, the Qt and MinGW runtime DLLs it loads, the Qt plugins it
# loads, and the licences of all of them.
#   packaging/windows/makepackages.sh BUILD_DIR [OUTPUT_DIR]   (default OUTPUT_DIR: BUILD_DIR)
# Needs makensis (Debian: nsis) and binutils-mingw-w64-x86-64.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
output_dir=$(mkdir -p "${2:-$build_dir}" && cd "${2:-$build_dir}" && pwd)

# The plugins the program loads on Windows: the platform, and the style Qt picks there.
# The offscreen and minimal platforms are for tests only.
readonly PLUGINS=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

# Prints the value of a variable in the build folder's CMake cache.
cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"
}

# Prints a setting of the project's CMakeLists.txt.
project_setting() {
    sed -n "s/^set($1 \(.*\))$/\1/p" "$source_dir/CMakeLists.txt"
}

# Prints the value of a key in the program's desktop entry, which names the program on Linux.
desktop_value() {
    sed -n "s/^$1=//p" "$source_dir/app/resources/"*.desktop
}

# Prints the DLLs the Windows binaries import, one a line, as the binaries name them.
imported_dlls() {
    x86_64-w64-mingw32-objdump -p "$@" | sed -n 's/^\s*DLL Name: //p' | sort -u
}

# Copies the DLLs the staged binaries need from Qt's bin folder, and the ones those need in
# turn; DLLs that are not there are Windows' own.
copy_dlls() {
    local binaries=("$stage/elementsuche.exe" "${PLUGINS[@]/#/$stage/}") dll copied=1
    while ((copied)); do
        copied=0
        while read -r dll; do
            if [[ -f $qt_bin/$dll && ! -f $stage/$dll ]]; then
                cp "$qt_bin/$dll" "$stage/"
                binaries+=("$stage/$dll")
                copied=1
            fi
        done < <(imported_dlls "${binaries[@]}")
    done
}

# Copies a text with Windows line ends, which every Windows editor shows as lines.
copy_text() {
    mkdir -p "$(dirname "$2")"
    sed 's/\r$//; s/$/\r/' "$1" >"$2"
}

# Qt is shipped as DLLs under the LGPL 3, which builds on the GPL 3; the copyright file of
# Debian's source names the owners and licences of everything built into them, the bundled
# libraries included. The MinGW runtime's likewise.
copy_licences() {
    local qt_sources licences=$stage/licenses qt_source
    qt_sources=("$cache/src/qt6-base-$qt_version"*/)
    qt_source=${qt_sources[0]}
    copy_text "$source_dir/LICENSE" "$stage/LICENSE.txt"
    copy_text "$qt_source/LICENSES/LGPL-3.0-only.txt" "$licences/Qt/LGPL-3.0-only.txt"
    copy_text "$qt_source/LICENSES/GPL-3.0-only.txt" "$licences/Qt/GPL-3.0-only.txt"
    copy_text "$qt_source/debian/copyright" "$licences/Qt/copyright.txt"
    copy_text /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
        "$licences/MinGW-w64/gcc-runtime-copyright.txt"
    copy_text /usr/share/doc/mingw-w64-common/copyright "$licences/MinGW-w64/copyright.txt"
}

stage_files() {
    local plugin
    mkdir -p "$stage"
    cp "$build_dir/app/elementsuche.exe" "$stage/"
    for plugin in "${PLUGINS[@]}"; do
        mkdir -p "$stage/$(dirname "$plugin")"
        cp "$qt_prefix/plugins/$plugin" "$stage/$plugin"
    done
    copy_dlls
    # Neither Debian's MinGW runtime nor Qt comes stripped: the symbols would be most of the size.
    find "$stage" \( -name '*.dll' -o -name '*.exe' \) \
        -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    copy_licences
}

# Writes the NSIS macros that install and remove exactly the staged files; $INSTDIR is NSIS'.
# shellcheck disable=SC2016
write_file_list() {
    local file folder
    {
        echo '!macro InstallFiles'
        (cd "$stage" && find . -type d | sort) | while read -r folder; do
            echo "SetOutPath \"\$INSTDIR${folder#.}\""
            find "$stage${folder#.}" -maxdepth 1 -type f | sort | sed 's/.*/File "&"/'
        done
        echo 'SetOutPath "$INSTDIR"'
        echo '!macroend'
        echo '!macro RemoveFiles'
        (cd "$stage" && find . -type f | sort) | while read -r file; do
            echo "Delete \"\$INSTDIR${file#.}\""
        done
        # Deepest first, and only if empty: what the user put there stays.
        (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
            echo "RMDir \"\$INSTDIR${folder#.}\""
        done
        echo '!macroend'
    } | sed '/\$INSTDIR/ s|/|\\|g' >"$work/files.nsh"
}

make_setup() {
    makensis -V2 -INPUTCHARSET UTF8 \
        "-DVERSION=$version" \
        "-DAPP_ID=$(project_setting ELEMENTSUCHE_APP_ID)" \
        "-DNAME=$(desktop_value Name)" \
        "-DDESCRIPTION=$(desktop_value Comment)" \
        "-DPUBLISHER=$(sed -n 's/^Copyright (c) [0-9-]* //p' "$source_dir/LICENSE")" \
        "-DHOMEPAGE=$(cache_value CMAKE_PROJECT_HOMEPAGE_URL)" \
        "-DICON=$source_dir/app/resources/elementsuche.ico" \
        "-DLICENCE=$stage/LICENSE.txt" \
        "-DFILES=$work/files.nsh" \
        "-DOUTFILE=$output_dir/$package-setup.exe" \
        "$here/elementsuche.nsi"
}

# The portable package unpacks into a folder of its own.
make_zip() {
    rm -f "$output_dir/$package-windows-x64.zip"
    (cd "$work" && cmake -E tar cf "$output_dir/$package-windows-x64.zip" --format=zip \
        "$(basename "$stage")")
}

version=$(cache_value CMAKE_PROJECT_VERSION)
[[ -n $version ]] || {
    echo "makepackages: no project version in $build_dir/CMakeCache.txt" >&2
    exit 1
}
package=elementsuche-$version
qt_prefix=$(cd "$(cache_value Qt6_DIR)/../../.." && pwd)
qt_bin=$qt_prefix/bin
qt_version=$(sed -n 's/.*PACKAGE_VERSION "\(.*\)".*/\1/p' \
    "$qt_prefix/lib/cmake/Qt6/Qt6ConfigVersion.cmake")
# The toolkit keeps Qt's source beside the installed Qt.
cache=$(dirname "$qt_prefix")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/$package-windows-x64
stage_files
write_file_list
make_setup
make_zip
echo "makepackages: $output_dir/$package-setup.exe"
echo "makepackages: $output_dir/$package-windows-x64.zip"
