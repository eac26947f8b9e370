#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# A search text that is no integer brings up the error dialog. OK, Return, Escape and the
# dialog's close request let the program go on with a usable window; Abort ends it with 0. On
# every desktop the buttons read OK, then Abort, from left to right. The dialog belongs to the
# main window and opens centred on it, its text is once on the accessibility bus and never more
# than the dialog shows, and at 96 and 192 dpi it is as large as the toolkit's own message box
# for the same report, shown by a program that leaves the toolkit its defaults.
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche path/to/plainmessagebox}
plain_message_box=${2:?usage: $0 path/to/elementsuche path/to/plainmessagebox}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"
form1_accessible=1
# A desktop's screen, wide enough for the window at 192 dpi.
x11_screen=2560x1600x24

answer_ok() { form1_answer_ok; }
answer_abort() { form1_answer_abort; }
answer_return() { x11_key Return; }
answer_escape() { x11_key Escape; }
answer_alt_f4() { x11_key alt+F4; }

bring_up_error_dialog() {
    form1_start "$program"
    form1_bring_up_error_dialog "$@"
}

expect_program_goes_on() {
    x11_wait_window_gone "$FORM1_ERROR_DIALOG_TITLE"
    x11_expect_program_running
    x11_window_shown "$FORM1_TITLE" || x11_fail "the main window is gone"
    form1_click close
    x11_expect_exit 0
}

x11_start_session
for x11_case in ok return escape alt_f4; do
    bring_up_error_dialog
    "answer_$x11_case"
    expect_program_goes_on
done

x11_case=abort
bring_up_error_dialog
answer_abort
x11_expect_exit 0

expect_ok_left_of_abort() {
    local ok_x ok_width abort_x
    { read -r ok_x _ ok_width _ && read -r abort_x _; } < <(form1_dialog_buttons OK Abort)
    [[ -n ${abort_x:-} ]] || x11_fail "the dialog's buttons were not found"
    ((ok_x + ok_width <= abort_x)) || x11_fail "Abort is left of OK"
}

# Qt's, and no windowless one of GTK's beside it, which the GTK platform theme loads on GNOME.
expect_one_application_on_bus() {
    local toolkits
    toolkits=$(timeout "$x11_patience" /usr/bin/python3 "$here/lib/program_on_bus.py" toolkits \
        "$x11_program_pid")
    [[ $toolkits == Qt ]] || x11_fail "the process shows these applications on the bus: $toolkits"
}

for desktop in '' GNOME KDE; do
    x11_case="order on ${desktop:-a generic desktop}"
    if [[ -n $desktop ]]; then export XDG_CURRENT_DESKTOP=$desktop; else unset XDG_CURRENT_DESKTOP; fi
    bring_up_error_dialog
    expect_one_application_on_bus
    expect_ok_left_of_abort
    answer_ok
    expect_program_goes_on
done

# WM_TRANSIENT_FOR names the main window, above which the window manager keeps the dialog.
expect_owned_by_main_window() {
    local owner main
    owner=$(timeout "$x11_patience" xprop -id "$form1_dialog" WM_TRANSIENT_FOR) ||
        x11_fail "cannot read the dialog's WM_TRANSIENT_FOR"
    main=$(printf '0x%x' "$form1_window")
    [[ ${owner##* } == "$main" ]] || x11_fail "the dialog's owner is '$owner', not $main"
}

# The message box centres itself on its owner less its guess of the window manager's frame: up
# to 10 pixels to the left and 40 up.
expect_centred_on_main_window() {
    local x y width height main_x main_y main_width main_height dx dy
    read -r x y width height < <(x11_window_geometry "$form1_dialog")
    read -r main_x main_y main_width main_height < <(x11_window_geometry "$form1_window")
    dx=$((2 * x + width - 2 * main_x - main_width))
    dy=$((2 * y + height - 2 * main_y - main_height))
    ((dx <= 0 && dx >= -20 && dy <= 0 && dy >= -80)) ||
        x11_fail "the dialog's middle is $((dx / 2)),$((dy / 2)) off the main window's"
}

# Once its text, and no more of the message than it shows; a screen reader's whole read of the
# dialog stays short.
expect_text_once_on_bus() {
    local hidden_part=$1 texts
    texts=$(form1_dialog_texts)
    (($(grep -c 'Press Abort to kill the program.' <<<"$texts") == 1)) ||
        x11_fail "the dialog's text is not once on the bus: $texts"
    ! grep -q "$hidden_part" <<<"$texts" || x11_fail "the bus carries what the dialog cuts out"
    ((${#texts} < 2000)) || x11_fail "the bus carries ${#texts} characters of the dialog"
}

x11_case='owner, place and bus'
# 200 ones, a part the dialog leaves out of its shortened text, and 200 twos.
bring_up_error_dialog "$(printf '1%.0s' {1..200})LEFTOUT$(printf '2%.0s' {1..200})"
expect_owned_by_main_window
expect_centred_on_main_window
expect_text_once_on_bus LEFTOUT
answer_ok
expect_program_goes_on

# Prints "WIDTH HEIGHT" of the toolkit's own message box for the text, shown on its own.
plain_box_size() {
    local pid window width height
    "$plain_message_box" elementsuche "$1" >"$x11_dir/plainmessagebox.log" 2>&1 &
    pid=$!
    x11_pids+=("$pid")
    window=$(x11_wait_for_window "$FORM1_ERROR_DIALOG_TITLE")
    read -r _ _ width height < <(x11_window_geometry "$window")
    x11_stop "$pid"
    x11_wait_window_gone "$FORM1_ERROR_DIALOG_TITLE"
    echo "$width $height"
}

instructions=$'\r\n\r\nPress OK to ignore and risk data corruption.\r\n'
instructions+='Press Abort to kill the program.'

# As wide as the toolkit's own box within 0.9 to 1.35 times, at most 1.15 times as high.
expect_like_plain_box() {
    local text=$1 plain_width plain_height width height
    read -r plain_width plain_height < \
        <(plain_box_size "\"$text\" is an invalid integer.$instructions")
    bring_up_error_dialog "$text"
    read -r _ _ width height < <(x11_window_geometry "$form1_dialog")
    ((width * 100 >= plain_width * 90 && width * 100 <= plain_width * 135 &&
        height * 100 <= plain_height * 115)) ||
        x11_fail "the dialog is ${width}x$height, the toolkit's own ${plain_width}x$plain_height"
    answer_ok
    expect_program_goes_on
}

for dpi in 96 192; do
    if ((dpi != 96)); then
        timeout "$x11_patience" xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
            $'Xft.dpi:\t'"$dpi"$'\n' || x11_fail "cannot set Xft.dpi"
    fi
    form1_dpi=$dpi
    x11_case="12a at $dpi dpi"
    expect_like_plain_box 12a
    # The first line of the text 72 characters long.
    x11_case="a long line at $dpi dpi"
    expect_like_plain_box '12345 12345 12345 12345 12345 12345 12345 12345'
    # 159 characters of words.
    x11_case="many words at $dpi dpi"
    expect_like_plain_box "quick brown fox jumps over the lazy dog while five boxing wizards jump \
quickly and a wizard's job is to vex chumps quickly in fog now!"
done
