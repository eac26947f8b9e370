# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # x11session.sh, sourced first, sets x11_dir and x11_patience
# Sourced after x11session.sh. GNOME's compositor, mutter, nested as a window of the private X
# server, where it takes the keys and clicks that xdotool gives. It serves Wayland clients on a
# socket of its own and X11 clients on its own Xwayland. Its output sits in the X server's top
# left corner, so a point of the output is the same point of the X screen. Every process started
# here is ended with the X session's.
#
# mutter itself tells where it places Wayland windows only in its debug log: this library reads
# the window geometry it settles on (the window's frame as the client draws it, Qt's title bar
# included) from there. Its window names are W1, W2, ... in the order mutter meets them.

mutter_pid=
# The X11 display of mutter's Xwayland, and the cookie it takes
mutter_x11_display=
mutter_x11_auth=
# WIDTHxHEIGHT of mutter's output
mutter_output=1024x768
mutters=0

mutter_require() {
    local tool
    for tool in mutter Xwayland; do
        command -v "$tool" >/dev/null || x11_fail "$tool is missing (Debian: mutter xwayland)"
    done
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || x11_fail "mutter needs a D-Bus session"
}

# Starts mutter on a Wayland socket of its own, in the X server that x11_start_server started.
# Its output is smaller than the X screen, so that nothing of it lies outside.
mutter_start_compositor() {
    local log
    mutter_require
    mutters=$((mutters + 1))
    log=$x11_dir/mutter-$mutters.log
    export WAYLAND_DISPLAY=mutter-e2e-$mutters
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$mutter_output MUTTER_DEBUG=geometry,placement \
        mutter --nested --wayland --wayland-display="$WAYLAND_DISPLAY" >"$log" 2>&1 &
    mutter_pid=$!
    x11_pids+=("$mutter_pid")
    # shellcheck disable=SC2015 # a mutter that ended while ready fails to start as well
    x11_wait_until mutter_ready "$mutter_pid" && x11_running "$mutter_pid" ||
        x11_fail_to_start "mutter-$mutters" "$mutter_pid" "did not open $WAYLAND_DISPLAY and its Xwayland"
    mutter_x11_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    mutter_x11_auth=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1) ||
        x11_fail "mutter left no cookie for its Xwayland in $XDG_RUNTIME_DIR"
}

mutter_log() { cat "$x11_dir/mutter-$mutters.log"; }

mutter_ready() {
    if [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && mutter_log | grep -q 'Using public X11 display'; then
        return 0
    fi
    x11_gave_up "$1"
}

# Runs the command as a client of mutter's Xwayland.
mutter_on_xwayland() { DISPLAY=$mutter_x11_display XAUTHORITY=$mutter_x11_auth "$@"; }

# Prints the names mutter gave the windows it placed, in that order.
mutter_placed_windows() {
    mutter_log | sed -n 's/.*PLACEMENT: Placing window \(W[0-9]*\)$/\1/p'
}

# Prints "LEFT TOP WIDTH HEIGHT" of the window named so, as mutter last constrained it. Each
# constraint run names the window first and ends with the rectangle it settled on.
mutter_window_frame() {
    mutter_log | awk -v name="$1" '
        /(Placing window|Constraining) W[0-9]+/ {
            match($0, /W[0-9]+/)
            window = substr($0, RSTART, RLENGTH)
        }
        /info->current is .* after constrain_partially_onscreen/ && window == name {
            split($0, words, " ")
            for (i in words) if (words[i] == "is") at = i
            gsub(/[,+]/, " ", words[at + 1]); gsub(/[,+]/, " ", words[at + 2])
            frame = words[at + 1] " " words[at + 2]
        }
        END { if (frame != "") print frame }' | awk '{ print $1, $2, $3, $4 }'
}

# Moves the pointer onto the output's bottom right corner, where no window of the tests lies,
# so that nothing shows it hovering.
mutter_park_pointer() {
    local width=${mutter_output%x*} height=${mutter_output#*x}
    x11_xdotool mousemove $((width - 2)) $((height - 2))
}

# Prints a signature of the pixels of mutter's output.
mutter_output_picture() {
    timeout "$x11_patience" import -silent -window root -crop "$mutter_output+0+0" -format '%#' info:-
}

# Starts the program on mutter with Qt's platform given (wayland or xcb); the Xwayland display is
# the session's X11 display either way, as in a GNOME session. One program at a time.
mutter_start_program() {
    x11_start_program env DISPLAY="$mutter_x11_display" XAUTHORITY="$mutter_x11_auth" \
        QT_QPA_PLATFORM="$1" "${@:2}"
}
