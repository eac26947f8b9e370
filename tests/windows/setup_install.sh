#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR/..
# Makes the setup program and the portable zip of a Windows build folder, installs the setup
# silently in a private Wine prefix as an administrator would, and checks what it leaves: the
# files in Program Files (the same as in the zip), the Start-menu entry and the entry in the list
# of installed programs. Starts the installed program in a private X server, closes its window,
# then uninstalls it with the quiet command that entry gives and checks that the files, the entry
# and the shortcut are gone and nothing else in the prefix changed.
#   setup_install.sh BUILD_DIR PREFIX_SCRIPT   (PREFIX_SCRIPT: tests/windows/wineprefix.sh)
set -euo pipefail
build_dir=$(realpath "${1:?usage: $0 BUILD_DIR PREFIX_SCRIPT}")
prefix_script=$(realpath "${2:?usage: $0 BUILD_DIR PREFIX_SCRIPT}")
source_dir=$(dirname "$0")/../..
source "$source_dir/tests/e2e/lib/x11session.sh"

readonly TITLE='Suche nach dem Vorhandensein eines Elements'
readonly NAME=Elementsuche
readonly INSTALLED_PROGRAMS='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
readonly KEY=$INSTALLED_PROGRAMS\\io.github.elementsuche.Elementsuche
readonly FOLDER='C:\Program Files\Elementsuche'
expected_files=$(sort <<EOF_FILES
LICENSE.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
elementsuche.exe
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
licenses/MinGW-w64/copyright.txt
licenses/MinGW-w64/gcc-runtime-copyright.txt
licenses/Qt/GPL-3.0-only.txt
licenses/Qt/LGPL-3.0-only.txt
licenses/Qt/copyright.txt
platforms/qwindows.dll
styles/qwindowsvistastyle.dll
uninstall.exe
EOF_FILES
)

export WINEPREFIX=$x11_dir/wineprefix WINEDEBUG=-all
packages=$x11_dir/packages
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/'Program Files'/$NAME
shortcut=$drive_c/ProgramData/Microsoft/Windows/'Start Menu'/Programs/$NAME.lnk

end() {
    wineserver -k 2>/dev/null || true
    x11_end
}
trap end EXIT

# Runs a Windows program to its end: a hung one fails the run instead of holding it.
wine_run() {
    timeout $((x11_patience * 3)) wine "$@"
}

# Waits until every process of the prefix has ended; wine returns before the programs it
# started do (an NSIS uninstaller, for one, runs on from a copy of itself).
wine_wait_all() {
    timeout "$x11_patience" wineserver -w || x11_fail "programs of the Wine prefix still run: $1"
}

# Prints the value of a registry value in the 64-bit view, without its type.
registry_value() {
    wine reg query "$KEY" /v "$1" /reg:64 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 \{4\}REG_[A-Z_]* \{4\}//p"
}

# Every file and folder of the C: drive, but the temporary ones.
drive_contents() {
    (cd "$drive_c" && find . -path '*/Temp' -prune -o -path ./windows/temp -prune -o -print) |
        sort
}

expect_registry_value() {
    local actual
    actual=$(registry_value "$1")
    [[ $actual == "$2" ]] || x11_fail "the uninstall entry's $1 is '$actual', expected '$2'"
}

check_zip() {
    local unpacked=$x11_dir/unpacked zips
    zips=("$packages"/elementsuche-"$version"-windows-x64.zip)
    mkdir "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "${zips[0]}") ||
        x11_fail "the zip does not unpack: $(ls "$packages")"
    diff -r -x uninstall.exe "$unpacked/elementsuche-$version-windows-x64" "$installed" >&2 ||
        x11_fail "the zip's files differ from the installed ones"
}

check_installed_files() {
    local actual
    actual=$(cd "$installed" && find . -type f | sed 's|^\./||' | sort)
    [[ $actual == "$expected_files" ]] ||
        x11_fail "the installed files differ: $(diff <(echo "$expected_files") <(echo "$actual"))"
    grep -qa 'Permission is hereby granted' "$installed/LICENSE.txt" ||
        x11_fail "LICENSE.txt lacks the licence text"
}

# The link names its target in UTF-16, beside the target's folders one by one.
check_shortcut() {
    [[ -f $shortcut ]] || x11_fail "no Start-menu entry: $(ls "$(dirname "$shortcut")")"
    strings -a -e l "$shortcut" | grep -qF "$FOLDER\\elementsuche.exe" ||
        x11_fail "the Start-menu entry does not start $FOLDER\\elementsuche.exe"
}

check_uninstall_entry() {
    local size bytes
    expect_registry_value DisplayName "$NAME"
    expect_registry_value DisplayVersion "$version"
    expect_registry_value Publisher 'The Elementsuche developers'
    expect_registry_value DisplayIcon "$FOLDER\\elementsuche.exe,0"
    expect_registry_value UninstallString "\"$FOLDER\\uninstall.exe\""
    expect_registry_value QuietUninstallString "\"$FOLDER\\uninstall.exe\" /S"
    expect_registry_value NoModify 0x1
    expect_registry_value NoRepair 0x1
    # In KiB; the files' own sizes, not the space their blocks take here.
    size=$(registry_value EstimatedSize)
    bytes=$(find "$installed" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
    ((size > 0 && size * 1024 <= bytes + 1024 && size * 1024 >= bytes - 64 * 1024)) ||
        x11_fail "the uninstall entry's EstimatedSize is $size KiB for $bytes bytes of files"
}

# The program as the Start menu starts it: its window shows, and closed, the program ends with 0,
# the exit code Windows reports (see wine_start_program in lib/winesession.sh).
check_program_runs() {
    local window
    x11_start_program wine start /wait "$FOLDER\\elementsuche.exe"
    window=$(x11_wait_for_window "$TITLE")
    x11_activate "$window"
    x11_key alt+F4
    x11_expect_exit 0
    wine_wait_all "after the program ended"
}

# Runs the quiet uninstall command as Windows would: the program, then its arguments.
uninstall_quietly() {
    local command
    command=$(registry_value QuietUninstallString)
    [[ $command =~ ^\"([^\"]+)\"\ (.*)$ ]] ||
        x11_fail "cannot read the quiet uninstall command $command"
    wine_run "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" || x11_fail "the uninstaller failed with $?"
    wine_wait_all "after the uninstall"
}

check_all_gone() {
    local now
    [[ ! -e $installed ]] || x11_fail "left in Program Files: $(cd "$installed" && find .)"
    [[ ! -e $shortcut ]] || x11_fail "the Start-menu entry is still there"
    ! wine reg query "$KEY" /reg:64 >/dev/null 2>&1 || x11_fail "the uninstall entry is still there"
    now=$(drive_contents)
    [[ $now == "$before" ]] ||
        x11_fail "the uninstall left the drive changed: $(diff <(echo "$before") <(echo "$now"))"
    [[ $(wine reg query "$INSTALLED_PROGRAMS" /reg:64 | tr -d '\r') == "$entries_before" ]] ||
        x11_fail "the list of installed programs changed"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
bash "$source_dir/packaging/windows/makepackages.sh" "$build_dir" "$packages" >/dev/null
bash "$prefix_script" "$WINEPREFIX"
x11_start_session

before=$(drive_contents)
entries_before=$(wine reg query "$INSTALLED_PROGRAMS" /reg:64 | tr -d '\r')
wine_run "$packages/elementsuche-$version-setup.exe" /S || x11_fail "the setup failed with $?"
wine_wait_all "after the setup"
check_installed_files
check_zip
check_shortcut
check_uninstall_entry
check_program_runs
uninstall_quietly
check_all_gone
echo "installed, started and uninstalled elementsuche $version; the packages' sizes in KiB:"
(cd "$packages" && du -k -- *)
