# SPDX-License-Identifier: MIT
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
# Seconds that any one wait may take before the run counts as hung. Generous, so that only a
# hang ends a run: a busy machine (a sanitizer build, other work on both cores) can take
# many times longer than an idle one, and these tests judge no speed.
x11_patience=${E2E_PATIENCE:-60}
export E2E_PATIENCE=$x11_patience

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

# Runs the command until it succeeds; fails if that takes longer than the patience.
x11_wait_until() {
    local deadline=$(($(x11_now_ms) + x11_patience * 1000))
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
        x11_wait_until x11_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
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
    [[ -z ${DISPLAY:-} ]] || timeout "$x11_patience" import -silent -window root "$evidence/screen.png" || true
    cp "$x11_dir"/*.log "$evidence/" 2>/dev/null || true
    echo "screen and logs kept in $evidence" >&2
}

x11_require() {
    local tool
    for tool in Xvfb openbox xdotool xdpyinfo xprop xwininfo import; do
        command -v "$tool" >/dev/null ||
            x11_fail "$tool is missing (Debian: xvfb openbox xdotool x11-utils imagemagick)"
    done
}

# Runs xdotool; the run fails if xdotool does. One that ends halfway (its time up, or an X
# error) can leave keys or a button held on the server, where every later window would get them
# (a held Alt+F4 closes each window that opens): they are let go of first.
x11_xdotool() {
    timeout "$x11_patience" xdotool "$@" && return
    x11_let_go "$@"
    x11_fail "xdotool $* failed"
}

# Lets go of the modifiers, the mouse buttons and the keys of a key command; the server ignores
# the release of what is not held.
x11_let_go() {
    local keys=(shift ctrl alt super)
    [[ $1 != key ]] || keys+=("${@:2}")
    timeout "$x11_patience" xdotool keyup "${keys[@]}" mouseup 1 mouseup 2 mouseup 3 || true
}

# Starts Xvfb on a display number that the server picks itself, and openbox on it.
#
# -noreset: by default an X server resets when its last client disconnects, and it drops the
# connections that arrive during the reset. Before the window manager has connected, each
# readiness check is such a last client: a window manager that connected while a check was
# leaving failed with "Failed to open the display", the more often the busier the machine.
x11_start_session() {
    local window_manager
    x11_start_server
    openbox --sm-disable >"$x11_dir/openbox.log" 2>&1 &
    window_manager=$!
    x11_pids+=("$window_manager")
    x11_wait_until x11_window_manager_ready "$window_manager" && x11_running "$window_manager" ||
        x11_fail_to_start openbox "$window_manager" "did not take the display $DISPLAY"
}

# Starts Xvfb alone, as x11_start_session does.
x11_start_server() {
    local server
    x11_require
    export XDG_CONFIG_HOME=$x11_dir/config XDG_CACHE_HOME=$x11_dir/cache
    export XDG_DATA_HOME=$x11_dir/data XDG_RUNTIME_DIR=$x11_dir/runtime
    [[ -d $XDG_RUNTIME_DIR ]] || mkdir -m 700 "$XDG_RUNTIME_DIR"

    # A server started before in the session wrote its number there.
    rm -f "$x11_dir/display"
    Xvfb -displayfd 3 -screen 0 "$x11_screen" -nolisten tcp -noreset -dpi 96 \
        3>"$x11_dir/display" >"$x11_dir/xvfb.log" 2>&1 &
    server=$!
    x11_pids+=("$server")
    x11_wait_until x11_display_known "$server" && x11_running "$server" ||
        x11_fail_to_start Xvfb "$server" "took no display"
    DISPLAY=:$(<"$x11_dir/display")
    export DISPLAY
    x11_wait_until x11_server_answers "$server" && x11_running "$server" ||
        x11_fail_to_start Xvfb "$server" "does not answer on $DISPLAY"
    x11_server_pid=$server
    x11_take_keyboard
}

# The server's keyboard takes on the keyboard of XTEST, through which xdotool types, at the
# first key typed. It then tells every client that the keyboard mapping changed; openbox grabs
# its shortcuts anew, and a key of the same shortcut that comes meanwhile passes it by: now and
# then the first Alt+F4 of a session went to the window, which stayed open. A key pressed before
# any client is there makes that change with nobody to tell.
x11_take_keyboard() {
    x11_xdotool key shift
}

# Each check also ends the wait once the process it waits for has ended.
x11_display_known() { grep -qs '^[0-9]' "$x11_dir/display" || x11_gave_up "$1"; }
x11_server_answers() { timeout "$x11_patience" xdpyinfo >/dev/null 2>&1 || x11_gave_up "$1"; }
x11_window_manager_ready() {
    timeout "$x11_patience" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id' || x11_gave_up "$1"
}

# True once the process has ended.
x11_gave_up() { ! x11_running "$1"; }

# Says which part of the session failed and how, with the last lines of its log.
x11_fail_to_start() {
    local name=$1 pid=$2 what=$3 log
    log=$x11_dir/${name,,}.log
    if ! x11_running "$pid"; then
        wait "$pid" 2>/dev/null
        what="ended with exit code $? before it was ready"
    fi
    x11_fail "$name $what; its log ends: $(tail -n 3 "$log" 2>/dev/null | tr '\n' ' ')"
}

# Starts the command in the session; one program at a time.
x11_start_program() {
    "$@" >"$x11_dir/program.log" 2>&1 &
    x11_program_pid=$!
}

# Checks that the program ends, with the given exit code.
x11_expect_exit() {
    local expected=$1 code=0
    x11_wait_until x11_ended "$x11_program_pid" ||
        x11_fail "the program still runs $x11_patience s after it was asked to end"
    wait "$x11_program_pid" || code=$?
    x11_program_pid=
    ((code == expected)) || x11_fail "exit code $code, expected $expected"
}

x11_expect_program_running() {
    x11_running "$x11_program_pid" || x11_fail "the program ended unasked"
}

# Prints the id of a visible window whose title matches the pattern, once there is one.
x11_wait_for_window() {
    x11_wait_until x11_window_shown "$1" || x11_fail "no window titled $1 appeared"
    echo "${x11_windows_found%%$'\n'*}"
}

# True if a visible window's title matches the pattern, false if none does; the ids of those
# windows in x11_windows_found, one a line.
x11_window_shown() {
    x11_wait_until x11_search_windows "$1" ||
        x11_fail "xdotool cannot search for the window $1: $(<"$x11_dir/search.log")"
    ((x11_search_code == 0))
}
x11_window_hidden() { ! x11_window_shown "$1"; }

# Searches the visible windows by title once; fails if that gave no answer. A window that is
# destroyed while xdotool inspects it (Wine makes and destroys short-lived ones as a program
# starts) ends xdotool through Xlib's default error handler, with the exit code of "none found"
# and an X error on its error output: that says nothing about the window searched for.
x11_search_windows() {
    x11_search_code=0
    x11_windows_found=$(timeout "$x11_patience" xdotool search --onlyvisible --name "$1" \
        2>"$x11_dir/search.log") || x11_search_code=$?
    ((x11_search_code <= 1)) && [[ ! -s $x11_dir/search.log ]]
}

x11_wait_window_gone() {
    x11_wait_until x11_window_hidden "$1" || x11_fail "the window $1 stays open"
}

# Prints "X Y WIDTH HEIGHT" of the window's client area on the screen.
x11_window_geometry() {
    timeout "$x11_patience" xwininfo -id "$1" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# Clicks at a point given in the window's client coordinates. The pointer leaves first: a
# synchronous move to where it already rests would wait for a motion that never comes.
x11_click() {
    x11_xdotool mousemove 0 0
    x11_xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Gives the window the keyboard focus, through the window manager as a user would, and waits
# until the window manager has made it the active window: a key sent before then goes to no
# window, or to the one before. xdotool's own --sync does not wait for that: it gives up at once,
# and succeeds, while no window is active yet.
x11_activate() {
    x11_xdotool windowactivate "$1"
    x11_wait_until x11_window_active "$1" ||
        x11_fail "the window $1 never became active; active is $(x11_active_window || echo none)"
}

x11_active_window() { timeout "$x11_patience" xdotool getactivewindow 2>/dev/null; }
x11_window_active() { [[ $(x11_active_window) == "$1" ]]; }

# Keys go to the window that has the focus, so that the window manager sees its own ones. Named
# with --window, xdotool would look up the focus before each key and send the key to the window
# itself once the focus has left it: the window manager never sees such a key, and xdotool
# fails halfway once the window is gone.
x11_key() { x11_xdotool key "$@"; }
x11_type() { x11_xdotool type "$1"; }

# Clicks the close box at the right end of the window manager's title bar.
x11_click_close_box() {
    local x y width right top
    read -r x y width _ < <(x11_window_geometry "$1")
    IFS=', ' read -r _ right top _ < <(timeout "$x11_patience" xprop -id "$1" _NET_FRAME_EXTENTS |
        sed 's/.*= //')
    x11_xdotool mousemove --sync $((x + width + right - 11)) $((y - top / 2)) click 1
}

# Prints the number of colours and a signature of the pixels in a part of the window
# (geometry WIDTHxHEIGHT+X+Y in client coordinates).
x11_region_picture() {
    timeout "$x11_patience" import -silent -window "$1" -crop "$2" -format '%k %#' info:-
}
