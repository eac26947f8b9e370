#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Huge and strange texts pasted from another program's clipboard (xclip) into the edit box: ten
# megabytes of digits, then a megabyte each of one enormous word, many lines, combining marks,
# right-to-left text and NUL bytes. After each paste the window goes on as with a short text:
# the search brings the error dialog, OK closes it, Retry, a fill and the next search each take
# effect, and Alt+C ends the program with 0. The box must hold each text byte for byte. The waits are generous: they only end a hung run.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche}
here=$(dirname "$0")
# Megabytes of text on a busy machine: each step may take a while, only a hang ends the run.
E2E_PATIENCE=${E2E_PATIENCE:-120}
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

command -v xclip >/dev/null || x11_fail "xclip is missing (Debian: xclip)"

readonly MIB=$((1 << 20))
# The edit box and a corner of the value column, in client coordinates at 96 dpi.
readonly EDIT_REGION=56x22+147+104
readonly VALUES_REGION=70x290+365+125

clipboard_pid=

# Writes the pattern (backslash escapes) repeated to at least the size in bytes, whole patterns only.
make_text() {
    local pattern=$1 size=$2 file=$3
    printf %b "$pattern" >"$file"
    while (($(stat -c %s "$file") < size)); do
        cat "$file" "$file" >"$file.twice"
        mv "$file.twice" "$file"
    done
}

# Another program owns the clipboard with the file's bytes as text, as a text editor would.
offer_on_clipboard() {
    [[ -z $clipboard_pid ]] || x11_stop "$clipboard_pid"
    xclip -quiet -selection clipboard -target UTF8_STRING -i "$1" >"$x11_dir/xclip.log" 2>&1 &
    clipboard_pid=$!
    x11_pids+=("$clipboard_pid")
    x11_wait_until clipboard_offered || x11_fail "xclip did not take the clipboard"
}

clipboard_offered() { timeout "$x11_patience" xclip -selection clipboard -o -target TARGETS >/dev/null 2>&1; }

picture_of() { x11_region_picture "$form1_window" "$1"; }
picture_differs() { [[ $(picture_of "$1") != "$2" ]]; }

# Clicks the control and waits until the region's picture changes.
click_and_see() {
    local control=$1 region=$2 before
    before=$(picture_of "$region")
    form1_click "$control"
    x11_wait_until picture_differs "$region" "$before" ||
        x11_fail "$control changed nothing in $region"
}

# Selecting all of the box's text offers it as the X11 primary selection, byte for byte.
box_holds() { timeout 60 xclip -o -selection primary | cmp -s - "$1"; }

# Pastes over the whole text, then checks that the box holds the file's text unchanged.
paste_into_edit_box() {
    local file=$1 before
    before=$(picture_of "$EDIT_REGION")
    form1_click edit
    x11_key ctrl+a ctrl+v
    x11_wait_until picture_differs "$EDIT_REGION" "$before" ||
        x11_fail "the pasted text never showed in the edit box"
    x11_key ctrl+a
    x11_wait_until box_holds "$file" ||
        x11_fail "the box does not hold the pasted text unchanged"
}

search_brings_error_dialog() {
    form1_click search
    form1_dialog=$(x11_wait_for_window "$FORM1_ERROR_DIALOG_TITLE")
    x11_activate "$form1_dialog"
    x11_key Return
    x11_wait_until x11_window_hidden "$FORM1_ERROR_DIALOG_TITLE" ||
        x11_fail "OK left the error dialog open"
    x11_expect_program_running
}

# Retry, a fill and a search with the text still in the box.
go_on_with_the_text() {
    click_and_see retry "$VALUES_REGION"
    click_and_see fill "$VALUES_REGION"
    search_brings_error_dialog
}

x11_start_session
form1_start "$program"
form1_wait_for_result >/dev/null
click_and_see fill "$VALUES_REGION"

x11_case=digits
make_text '0123456789' $((10 * MIB)) "$x11_dir/digits"
offer_on_clipboard "$x11_dir/digits"
paste_into_edit_box "$x11_dir/digits"
search_brings_error_dialog
go_on_with_the_text

declare -A -r STRANGE_TEXTS=(
    [enormous_word]='elementsuche'
    [many_lines]='12\n'
    [combining_marks]='a\xcc\x81\xcc\xa3'
    [right_to_left]='\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 '
    [nul_bytes]='\x0042'
)
for x11_case in "${!STRANGE_TEXTS[@]}"; do
    make_text "${STRANGE_TEXTS[$x11_case]}" "$MIB" "$x11_dir/$x11_case"
    offer_on_clipboard "$x11_dir/$x11_case"
    paste_into_edit_box "$x11_dir/$x11_case"
    go_on_with_the_text
done

x11_case=close
x11_key alt+c
x11_expect_exit 0
