#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The display goes away under the program, on X11 (Xvfb) and on Wayland (weston in Xvfb): its
# server is killed while the window is open or at a random moment of the program's first 600 ms,
# or another client cuts the program's connection (xkill). Every time the program ends with exit
# code 217 and one line on stderr that says what happened and names the display: never a crash,
# never the toolkit's exit code 1 or its own words.
#   display_faults.sh PROGRAM [STARTS]   STARTS: runs of each start-up row (default 20)
set -euo pipefail
program=${1:?usage: $0 path/to/elementsuche [STARTS]}
starts=${2:-20}
here=$(dirname "$0")
source "$here/x11session.sh"
source "$here/waylandsession.sh"
source "$here/form1.sh"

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
