# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced, not run. The Windows build under Wine in the private X server of
# tests/e2e/lib/x11session.sh, driven as form1.sh drives the main window, with no window manager:
# Wine then draws no title bar, and the X window of the main window is its client area. The Wine prefix is the session's own, at 96 dpi, made by
# wineprefix.sh; its wineserver, and with it every Windows process of the prefix, is ended with
# the session, before the X server.
#   wine_start_session QT_PREFIX
# QT_PREFIX: the Qt for Windows the program was built with, whose DLLs and plugins it loads.

# shellcheck source=tests/e2e/lib/x11session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/x11session.sh"
# shellcheck source=tests/e2e/lib/form1.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/form1.sh"

wine_prefix=$x11_dir/wineprefix
wine_qt=

wine_end() {
    [[ ! -e $wine_prefix/system.reg ]] || WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    x11_end
}
trap wine_end EXIT

wine_start_session() {
    wine_qt=${1:?the Qt for Windows that the program was built with}
    command -v wine >/dev/null || x11_fail "wine is missing (Debian: wine wine64)"
    timeout $((x11_patience * 5)) bash "$(dirname "${BASH_SOURCE[0]}")/../wineprefix.sh" \
        "$wine_prefix" 96 >"$x11_dir/wineprefix.log" 2>&1 ||
        x11_fail "no Wine prefix; its log ends: $(tail -n 3 "$x11_dir/wineprefix.log" | tr '\n' ' ')"
    x11_start_server
}

# Starts a program of the Windows build under Wine, on Qt's Windows platform, with the
# arguments given. Its exit code is the one Windows reports, through start /wait: the wineserver
# kills the Unix process of a program whose threads have all ended if it has not gone a second
# later, and on a busy machine a program that had ended with 0 then ended with 137.
wine_start_program() {
    x11_start_program env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        -u QT_ENABLE_HIGHDPI_SCALING QT_QPA_PLATFORM=windows WINEPREFIX="$wine_prefix" \
        WINEDEBUG=-all WINEPATH="$wine_qt/bin" QT_PLUGIN_PATH="Z:$wine_qt/plugins" \
        wine start /wait /unix "$@"
}

# Starts the program and waits until its main window is shown.
wine_start_form1() {
    wine_start_program "$1"
    form1_window=$(x11_wait_for_window "$FORM1_TITLE")
}

# Fill, reset: every value is 0 and the search button enabled; then a search for the text.
wine_search_zeros_for() {
    form1_click fill
    form1_click retry
    wine_expect_result '???'
    form1_enter_search_text "$1"
    form1_click search
}

# The error dialog, which Wine gives the focus as it opens, answered by keys: OK by its access key;
# Abort, next to OK, which has the focus as the default button, by Tab and Space.
wine_answer_ok() { x11_key alt+o; }
wine_answer_abort() { x11_key Tab space; }

# Prints the width in pixels of the green ink in the result label, 1 if there is none: the label
# draws its text in green on the grey window, whatever the answer.
wine_result_ink_width() {
    local x y width height
    read -r width height x y <<<"${FORM1_RESULT_REGION[*]}"
    timeout "$x11_patience" import -silent -window "$form1_window" \
        -crop "${width}x${height}+$x+$y" png:- |
        convert - -fx 'g > 0.25 && g > r + 0.15 && g > b + 0.15' -bordercolor black -border 1 \
            -trim +repage -format '%w' info:-
}

# The width of the ink of the text as the label draws it: Times New Roman (Liberation Serif in the
# prefix) bold italic, with an em of 21 pixels.
wine_text_ink_width() {
    convert -font /usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf \
        -pointsize 21 -background white -fill black "label:$1" -trim -format '%w' info:-
}

# Prints which of ???, JA and NEIN the result label shows, told apart by the width of their ink
# (about 31, 25 and 53 pixels); for another text, what was seen.
wine_result_text() {
    local shown text
    shown=$(wine_result_ink_width) || return 1
    for text in '???' JA NEIN; do
        local width
        width=$(wine_text_ink_width "$text")
        ((shown < width - 2 || shown > width + 2)) || {
            echo "$text"
            return
        }
    done
    echo "a text with green ink $shown pixels wide"
}

wine_result_is() { [[ $(wine_result_text) == "$1" ]]; }

wine_expect_result() {
    x11_wait_until wine_result_is "$1" ||
        x11_fail "the result label shows $(wine_result_text), expected $1"
}
