# shellcheck shell=bash
# Sourced, not run. A private X server with a window manager, in which a script drives a
# program by real input (XTEST through xdotool). Every process started here is ended by its
# pid when the sourcing script exits, whatever way it exits.

unset DISPLAY
x11_dir=$(mktemp -d)
x11_pids=()
x11_program_pid=
x11_case=
# WIDTHxHEIGHTxDEPTH of the screen, wide enough for the window at the densities used
x11_screen=1280x1024x24

x11_end() {
    local pid
    for pid in $x11_program_pid $(printf '%s\n' "${x11_pids[@]}" | tac); do
        x11_stop "$pid"
    done
    rm -rf "$x11_dir"
}
trap x11_end EXIT
trap 'exit 1' INT TERM

x11_now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# Runs the command until it succeeds; fails if that takes longer than the given seconds.
x11_wait_until() {
    local seconds=$1
    shift
    local deadline=$(($(x11_now_ms) + seconds * 1000))
    until "$@"; do
        (($(x11_now_ms) < deadline)) || return 1
        sleep 0.05
    done
}

# True while the process exists and has not yet ended (a zombie has ended).
x11_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

x11_ended() { ! x11_running "$1"; }

x11_stop() {
    local pid=$1
    if x11_running "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        x11_wait_until 5 x11_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

x11_fail() {
    echo "FAIL${x11_case:+ [$x11_case]}: $*" >&2
    x11_keep_evidence
    exit 1
}

# A picture of the screen and the logs of the session, for the one who reads the failure.
x11_keep_evidence() {
    local evidence
    evidence=${E2E_EVIDENCE_DIR:-$PWD}/$(basename "$0" .sh)-failure
    mkdir -p "$evidence"
    [[ -z ${DISPLAY:-} ]] || timeout 10 import -silent -window root "$evidence/screen.png" || true
    cp "$x11_dir"/*.log "$evidence/" 2>/dev/null || true
    echo "screen and logs kept in $evidence" >&2
}

x11_require() {
    local tool
    for tool in Xvfb openbox xdotool xprop xwininfo import; do
        command -v "$tool" >/dev/null ||
            x11_fail "$tool is missing (Debian: xvfb openbox xdotool x11-utils imagemagick)"
    done
}

x11_xdotool() { timeout 10 xdotool "$@"; }

# Starts Xvfb on a display number that the server picks itself, and openbox on it.
x11_start_session() {
    x11_require
    export XDG_CONFIG_HOME=$x11_dir/config XDG_CACHE_HOME=$x11_dir/cache
    export XDG_DATA_HOME=$x11_dir/data XDG_RUNTIME_DIR=$x11_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    Xvfb -displayfd 3 -screen 0 "$x11_screen" -nolisten tcp -dpi 96 \
        3>"$x11_dir/display" >"$x11_dir/xvfb.log" 2>&1 &
    x11_pids+=($!)
    x11_wait_until 10 grep -qs '^[0-9]' "$x11_dir/display" || x11_fail "Xvfb did not start"
    DISPLAY=:$(<"$x11_dir/display")
    export DISPLAY

    openbox --sm-disable >"$x11_dir/openbox.log" 2>&1 &
    x11_pids+=($!)
    x11_wait_until 10 x11_window_manager_ready || x11_fail "openbox did not take the display"
}

x11_window_manager_ready() {
    timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the command in the session; one program at a time.
x11_start_program() {
    "$@" >"$x11_dir/program.log" 2>&1 &
    x11_program_pid=$!
}

# Checks that the program ends within the given seconds, with the given exit code.
x11_expect_exit() {
    local expected=$1 seconds=$2 code=0
    x11_wait_until "$seconds" x11_ended "$x11_program_pid" ||
        x11_fail "the program still runs $seconds s after it was asked to end"
    wait "$x11_program_pid" || code=$?
    x11_program_pid=
    ((code == expected)) || x11_fail "exit code $code, expected $expected"
}

x11_expect_program_running() {
    x11_running "$x11_program_pid" || x11_fail "the program ended unasked"
}

# Prints the id of a visible window whose title matches the pattern, once there is one.
x11_wait_for_window() {
    local ids
    ids=$(timeout 10 xdotool search --sync --onlyvisible --name "$1") ||
        x11_fail "no window titled $1 appeared"
    echo "${ids%%$'\n'*}"
}

x11_window_shown() { timeout 5 xdotool search --onlyvisible --name "$1" >/dev/null; }
x11_window_hidden() { ! x11_window_shown "$1"; }

x11_wait_window_gone() {
    x11_wait_until 10 x11_window_hidden "$1" || x11_fail "the window $1 stays open"
}

# Prints "X Y WIDTH HEIGHT" of the window's client area on the screen.
x11_window_geometry() {
    timeout 5 xwininfo -id "$1" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# Clicks at a point given in the window's client coordinates. The pointer leaves first: a
# synchronous move to where it already rests would wait for a motion that never comes.
x11_click() {
    x11_xdotool mousemove 0 0
    x11_xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Gives the window the keyboard focus, through the window manager as a user would.
x11_activate() { x11_xdotool windowactivate --sync "$1"; }

# Keys go to the window that has the focus, so that the window manager sees its own ones.
x11_key() { x11_xdotool key "$@"; }
x11_type() { x11_xdotool type "$1"; }

# Clicks the close box at the right end of the window manager's title bar.
x11_click_close_box() {
    local x y width right top
    read -r x y width _ < <(x11_window_geometry "$1")
    IFS=', ' read -r _ right top _ < <(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS |
        sed 's/.*= //')
    x11_xdotool mousemove --sync $((x + width + right - 11)) $((y - top / 2)) click 1
}

# Prints the number of colours and a signature of the pixels in a part of the window
# (geometry WIDTHxHEIGHT+X+Y in client coordinates).
x11_region_picture() {
    timeout 10 import -silent -window "$1" -crop "$2" -format '%k %#' info:-
}
