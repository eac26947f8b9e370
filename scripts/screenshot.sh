#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR/..
# Renews docs/screenshot.png (96 dpi) and docs/screenshot-192dpi.png: the main window after a
# random fill and a search, taken alone in a private X server; and docs/error-dialog.png: the
# error dialog at 96 dpi after a search for "12a", with the window manager's frame and title.
# Takes the program's path (default: the release build) and the folder to write to (default:
# docs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release/app/elementsuche}")
out_dir=${2:-$root/docs}
mkdir -p "$out_dir"

bash "$root/scripts/install-deps.sh" x11

E2E_EVIDENCE_DIR=${TMPDIR:-/tmp}
source "$root/tests/e2e/lib/x11session.sh"
source "$root/tests/e2e/lib/form1.sh"

take_screenshot() {
    local start_label
    form1_dpi=$1
    form1_start "$program"
    start_label=$(form1_wait_for_result)
    form1_fill_and_search 0 "$start_label"
    x11_xdotool mousemove 0 0
    import -silent -window "$form1_window" "$2"
    form1_click close
    x11_expect_exit 0
}

take_error_dialog_screenshot() {
    form1_dpi=96
    form1_start "$program"
    form1_bring_up_error_dialog 12a
    x11_xdotool mousemove 0 0
    import -silent -frame -window "$form1_dialog" "$1"
    x11_key Return
    x11_wait_window_gone "$FORM1_ERROR_DIALOG_TITLE"
    form1_click close
    x11_expect_exit 0
}

# Room for the window at twice the design size.
x11_screen=2560x1600x24
x11_start_session
take_screenshot 96 "$out_dir/screenshot.png"
take_screenshot 192 "$out_dir/screenshot-192dpi.png"
take_error_dialog_screenshot "$out_dir/error-dialog.png"
