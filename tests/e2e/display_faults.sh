#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The display goes away under the program, on X11 (Xvfb) and on Wayland (weston in Xvfb): its
# server is killed while the window is open or at a random moment of the program's first 600 ms,
# or another client cuts the program's connection (xkill). Every time the program ends with exit
# code 217 and one line on stderr that says what happened and names the display: never a crash,
# never the toolkit's exit code 1 or its own words. So it does when the display takes the
# connection and never answers (a silent listener on the loopback), after 30 s. Watching the
# display costs nothing else: the program closes with exit code 0 while the toolkit logs all it
# can as it lets go of its connection, and the keymap changes that the X server announces to
# every client leave nothing unread in the program's connections.
#   display_faults.sh PROGRAM [STARTS]   STARTS: runs of each start-up row (default 20)
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche [STARTS]}
starts=${2:-20}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/waylandsession.sh"
source "$here/lib/form1.sh"

# platform, moment, what ends the connection
readonly -a ROWS=(
    'xcb window-open server-ends'
    'xcb window-open connection-cut'
    'xcb start-up server-ends'
    'wayland window-open server-ends'
    'wayland start-up server-ends'
)

server_pid=
# How the program's line names the server
server=

# A new server for each run: an X server of its own for xcb; for wayland, a compositor of its
# own in the X server that shows it.
start_server() {
    if [[ $1 == xcb ]]; then
        x11_start_server
        server_pid=$x11_server_pid
        server="the display \"$DISPLAY\""
    else
        if [[ -z ${x11_server_pid:-} ]] || ! x11_running "$x11_server_pid"; then
            x11_start_server
        fi
        wayland_start_compositor
        server_pid=$wayland_compositor_pid
        server="the Wayland compositor at \"$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY\""
    fi
}

start_program() {
    if [[ $1 == xcb ]]; then
        x11_start_program env QT_QPA_PLATFORM=xcb "$program"
    else
        wayland_start_program "$program"
    fi
}

wait_for_window() {
    if [[ $1 == xcb ]]; then
        x11_wait_for_window "$FORM1_TITLE"
    else
        wayland_wait_for_window "$FORM1_CAPTION" >/dev/null
    fi
}

end_connection() {
    if [[ $1 == connection-cut ]]; then
        timeout "$x11_patience" xkill -id "$(x11_wait_for_window "$FORM1_TITLE")" >/dev/null ||
            x11_fail "xkill failed"
    else
        kill -KILL "$server_pid"
        wait "$server_pid" 2>/dev/null || true
    fi
}

# Exit code 217 and the one line; a server that ends before the program reached it is named
# as not reachable.
expect_display_fault() {
    local moment=$1 said
    x11_expect_exit 217
    said=$(<"$x11_dir/program.log")
    [[ $said == "elementsuche: the connection to $server was lost" ]] ||
        [[ $moment == start-up && $said == "elementsuche: cannot reach $server: "* ]] ||
        x11_fail "stderr does not say in one line that $server went away: $said"
}

run() {
    local platform=$1 moment=$2 ending=$3 delay
    start_server "$platform"
    start_program "$platform"
    if [[ $moment == window-open ]]; then
        wait_for_window "$platform" >/dev/null
    else
        delay=$((RANDOM % 600))
        x11_case+=" after $delay ms"
        sleep "$(printf '0.%03d' "$delay")"
    fi
    end_connection "$ending"
    expect_display_fault "$moment"
}

# Closes the window by its access key, Alt+C; on Wayland, where weston gives the keyboard to the
# window at a moment of its own, by clicks on Close until the program ends.
close_window() {
    local left top x y
    if [[ $1 == xcb ]]; then
        x11_xdotool windowfocus --sync "$(x11_wait_for_window "$FORM1_TITLE")"
        x11_key alt+c
    else
        read -r left top _ < <(wayland_wait_for_window "$FORM1_CAPTION")
        read -r x y <<<"${FORM1_CONTROLS[close]}"
        x11_wait_until clicked_until_ended $((left + x)) $((top + y)) ||
            x11_fail "clicks on Close do not end the program"
    fi
}

clicked_until_ended() { x11_ended "$x11_program_pid" || { wayland_click "$1" "$2" && false; }; }

close_while_logging() {
    start_server "$1"
    QT_LOGGING_RULES='*.debug=true' start_program "$1"
    close_window "$1"
    x11_expect_exit 0
}

# The bytes that wait unread in the program's sockets.
unread_bytes() {
    ss -xpH | awk -v pid="pid=$x11_program_pid," 'index($0, pid) { sum += $3 } END { print sum + 0 }'
}
nothing_unread() { (($(unread_bytes) == 0)); }

keymap_changes() {
    local change
    start_server xcb
    start_program xcb
    wait_for_window xcb >/dev/null
    for ((change = 0; change < 500; change++)); do
        printf 'keycode 200 = F13\nkeycode 200 = F14\n'
    done >"$x11_dir/keymap-changes"
    timeout "$x11_patience" xmodmap "$x11_dir/keymap-changes" || x11_fail "xmodmap failed"
    # The server sent the announcements before it answered xmodmap, whose end waited for that.
    x11_wait_until nothing_unread ||
        x11_fail "$(unread_bytes) bytes that the X server sent stay unread in the program's sockets"
    close_window xcb
    x11_expect_exit 0
}

# Takes connections on 127.0.0.1, port 6000 + a free display number that it prints, and never
# says a word.
readonly SILENT_LISTENER='
import socket, sys
listener = socket.socket()
for number in range(100, 200):
    try:
        listener.bind(("127.0.0.1", 6000 + number))
        break
    except OSError:
        pass
else:
    sys.exit("no free display number")
listener.listen()
print(number, flush=True)
taken = []
while True:
    taken.append(listener.accept()[0])
'

silent_display() {
    local listener number said
    python3 -c "$SILENT_LISTENER" >"$x11_dir/silent-display" &
    listener=$!
    x11_pids+=("$listener")
    x11_wait_until grep -qs '^[0-9]' "$x11_dir/silent-display" ||
        x11_fail "the silent listener took no port"
    number=$(<"$x11_dir/silent-display")
    x11_start_program env QT_QPA_PLATFORM=xcb DISPLAY="127.0.0.1:$number" "$program"
    x11_expect_exit 217
    said=$(<"$x11_dir/program.log")
    [[ $said == "elementsuche: the display \"127.0.0.1:$number\" does not answer within 30 s: start the program in a desktop session or set DISPLAY to a display that runs" ]] ||
        x11_fail "stderr does not say in one line that the display does not answer: $said"
    x11_stop "$listener"
}

for row in "${ROWS[@]}"; do
    read -r platform moment ending <<<"$row"
    runs=1
    [[ $moment == start-up ]] && runs=$starts
    for ((number = 1; number <= runs; number++)); do
        x11_case="$row, run $number"
        run "$platform" "$moment" "$ending"
    done
    echo "ok: $row ($runs runs)"
done

for platform in xcb wayland; do
    x11_case="$platform closed while the toolkit logs everything"
    close_while_logging "$platform"
    echo "ok: $x11_case"
done
x11_case="1000 keymap changes"
keymap_changes
echo "ok: $x11_case"
x11_case="silent display"
silent_display
echo "ok: $x11_case"
