# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # x11session.sh, sourced first, sets x11_dir and x11_patience
# Sourced after x11session.sh. A Wayland compositor, weston, whose x11 backend shows its output
# as a window of the private X server: there it takes the keys and clicks that xdotool gives.
# Programs run on it with Qt's Wayland platform (Debian: qt6-wayland). weston-debug tells where
# weston shows their windows and in which order. Every process started here is ended with the
# X session's.
#
# The protocol that a program started with WAYLAND_DEBUG=1 logs tells what it asked of any
# compositor (the wayland_protocol_* functions; mutter's runs read it too).

wayland_compositor_pid=
# The frame Qt draws around a window's client area: LEFT TOP RIGHT BOTTOM, in pixels
readonly WAYLAND_QT_FRAME="3 30 3 3"
# weston's output: its window in the X server
wayland_output=
wayland_compositors=0

wayland_require() {
    local tool
    for tool in weston weston-info weston-debug; do
        command -v "$tool" >/dev/null || x11_fail "$tool is missing (Debian: weston)"
    done
}

# Starts weston on a socket of its own, in the X server that x11_start_server started. Without
# --idle-time=0 it locks its screen after five minutes and keys reach nobody.
#
# weston's output takes the pointer's place from the X server when the pointer enters it, and then
# follows its moves by their differences. An entry while weston still sets its output up (the
# window appears under the pointer) left weston's pointer in the output's corner, where every
# later click went: the pointer waits below the output, in the screen's last row, until the first
# click moves it in.
wayland_start_compositor() {
    local screen_height=${x11_screen#*x}
    wayland_require
    x11_xdotool mousemove 0 $((${screen_height%%x*} - 1))
    wayland_compositors=$((wayland_compositors + 1))
    export WAYLAND_DISPLAY=wayland-e2e-$wayland_compositors
    weston --backend=x11-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1000 \
        --use-pixman --no-config --idle-time=0 --debug >"$x11_dir/weston.log" 2>&1 &
    wayland_compositor_pid=$!
    x11_pids+=("$wayland_compositor_pid")
    x11_wait_until wayland_compositor_ready "$wayland_compositor_pid" &&
        x11_running "$wayland_compositor_pid" ||
        x11_fail_to_start weston "$wayland_compositor_pid" "did not open $WAYLAND_DISPLAY"
    wayland_output=$(timeout "$x11_patience" xdotool search --sync --class '^Weston Compositor$') ||
        x11_fail "weston shows no output window"
    wayland_output=${wayland_output%%$'\n'*}
    x11_xdotool windowfocus --sync "$wayland_output"
}

wayland_compositor_ready() { timeout "$x11_patience" weston-info >/dev/null 2>&1 || x11_gave_up "$1"; }

# Starts the program on the compositor; one program at a time.
wayland_start_program() {
    x11_start_program env -u DISPLAY QT_QPA_PLATFORM=wayland "$@"
}

# Prints a line "LEFT TOP RIGHT BOTTOM TITLE" for each top-level window shown, the topmost
# first: the corners of its client area (the part Qt's own frame leaves) on weston's output. That
# is the opaque region Qt gives the surface, or else the surface less Qt's frame: Qt 6.4 sends a
# window shown anew no opaque region where it would be the one it sent the window's last surface.
wayland_windows() {
    timeout "$x11_patience" weston-debug scene-graph 2>/dev/null | tee "$x11_dir/weston-scene.log" |
        awk -v frame="$WAYLAND_QT_FRAME" '
        BEGIN { split(frame, inset, " ") }
        /top-level window / {
            match($0, /top-level window '\''[^'\'']*'\''/)
            title = substr($0, RSTART + 18, RLENGTH - 19)
        }
        /position: / { gsub(/[][(),>:-]/, " "); left = $2; top = $3; right = $4; bottom = $5 }
        /\[opaque: / && title != "" {
            gsub(/[][(),>:-]/, " ")
            print $2, $3, $4, $5, title
            title = ""
        }
        /\[not opaque\]/ && title != "" {
            print left + inset[1], top + inset[2], right - inset[3], bottom - inset[4], title
            title = ""
        }'
}

# Prints "LEFT TOP RIGHT BOTTOM" of the window titled so, if it is shown.
wayland_window_place() {
    wayland_windows | awk -v title="$1" '
        { t = $0; for (i = 1; i <= 4; i++) sub(/^[^ ]+ /, "", t) }
        t == title { print $1, $2, $3, $4; exit }'
}

wayland_window_shown() { [[ -n $(wayland_window_place "$1") ]]; }
wayland_window_hidden() { ! wayland_window_shown "$1"; }

# Prints "LEFT TOP RIGHT BOTTOM" of the window titled so, once it is shown.
wayland_wait_for_window() {
    x11_wait_until wayland_window_shown "$1" || x11_fail "no window titled '$1' appeared"
    wayland_window_place "$1"
}

# Clicks at a point of weston's output.
wayland_click() {
    x11_xdotool mousemove --window "$wayland_output" "$1" "$2" click 1
}

# --- The program's protocol log, which it writes when started with WAYLAND_DEBUG=1

wayland_protocol_log() { cat "$x11_dir/program.log"; }

# True once a line of the log matches the pattern (grep's basic expression). The log is read as a
# file: a reader that stops at the first match would end a pipe's writer early, and under pipefail
# that failed the whole check.
wayland_protocol_has() { grep -q -- "$1" "$x11_dir/program.log"; }

# Prints how many lines of the log match the pattern.
wayland_protocol_count() { wayland_protocol_log | grep -c -- "$1" || true; }

# Prints the id of the last xdg_toplevel that the program gave the title.
wayland_toplevel_titled() {
    wayland_protocol_log | sed -n "s/.* -> xdg_toplevel@\([0-9]*\)\.set_title(\"$1\")\$/\1/p" |
        tail -n 1
}

# Prints how many toplevels the program gave the title so far. A new one may take the id of one
# destroyed before, so a window shown anew is told by this count, not by its id.
wayland_toplevels_titled() {
    wayland_protocol_count "-> xdg_toplevel@[0-9]*\.set_title(\"$1\")\$"
}

# True once the program has given the title to more toplevels than the count given.
wayland_titled_anew() { (($(wayland_toplevels_titled "$1") > $2)); }

# True while the program's last keyboard event is an entry: the keyboard is on one of its windows.
wayland_keyboard_entered() {
    [[ $(wayland_protocol_log | grep -o 'wl_keyboard@[0-9]*\.\(enter\|leave\)(' | tail -n 1) == *enter\( ]]
}
