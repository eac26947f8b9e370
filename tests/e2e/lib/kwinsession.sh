# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # x11session.sh, sourced first, sets x11_dir and x11_patience
# Sourced after x11session.sh and form1.sh. KDE's window manager and compositor, kwin: kwin_x11
# in the private X server, or kwin_wayland, whose X11 backend shows its output as a window of the
# private X server, with an Xwayland of its own. Programs then run on X11, on Wayland (Qt's
# Wayland platform, qt6-wayland) or on that Xwayland. Where kwin shows their windows, and what it
# allows them, is read off kwin itself by a script that it runs (the scripting interface on the
# session bus, which form1.sh starts). Every process started here is ended with the X session's.

kwin_pid=
# x11, wayland or xwayland: where programs started by kwin_start_program run.
kwin_platform=
# Where kwin's output begins on the private X server's screen.
kwin_output_left=0
kwin_output_top=0
# The Wayland socket of kwin_wayland, in the session's private runtime folder; named after the
# run, so that its output window, whose title names the socket, is told apart from any other.
kwin_socket=

kwin_require() {
    local tool
    for tool in kwin_x11 kwin_wayland Xwayland dbus-send xwininfo; do
        command -v "$tool" >/dev/null ||
            x11_fail "$tool is missing (Debian: kwin-x11 kwin-wayland xwayland dbus-bin x11-utils)"
    done
}

# Starts kwin, the command given, in the background. kwin writes what its scripts print to its log
# once this category is on. On a busy machine its OpenGL start on a software renderer took long
# enough for kwin to call it a freeze and abort, and its crash handler then started a kwin of its
# own, which no test ends: kwin composites with QPainter or not at all (KWIN_COMPOSE), and
# KDE_DEBUG turns the crash handler off. Qt settings and a Wayland socket in the test's
# environment are meant for programs, not for kwin, and stay out of its environment. kwin is
# started here as a command of its own, never as a function in the background: the pid would then
# be the subshell's, and ending that left kwin_wayland and its Xwayland running after the test.
kwin_launch() {
    local name unset=()
    for name in $(compgen -e); do
        [[ $name != QT_* && $name != WAYLAND_DISPLAY ]] || unset+=(-u "$name")
    done
    env "${unset[@]}" QT_LOGGING_RULES=kwin_scripting.debug=true KDE_DEBUG=1 \
        XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 "$@" >"$x11_dir/kwin.log" 2>&1 &
    kwin_pid=$!
    x11_pids+=("$kwin_pid")
}

# Ends the kwin started before, and its X server: one kwin at a time owns its name on the bus.
kwin_end() {
    [[ -n $kwin_pid ]] || return 0
    x11_stop "$kwin_pid"
    x11_stop "$x11_server_pid"
    kwin_pid=
}

# Starts a private X server with kwin_x11 as its window manager.
kwin_start_x11() {
    kwin_require
    kwin_end
    x11_start_server
    form1_start_bus
    kwin_launch KWIN_COMPOSE=N kwin_x11 --replace
    x11_wait_until x11_window_manager_ready "$kwin_pid" && x11_running "$kwin_pid" ||
        x11_fail_to_start kwin "$kwin_pid" "did not take the display $DISPLAY"
    kwin_output_left=0 kwin_output_top=0
    kwin_wait_for_scripting
}

# Starts a private X server with kwin_wayland in it, and its Xwayland. Debian's kwin_wayland
# carries a file capability (cap_sys_resource) that makes it refuse to start as root; a copy
# carries none. The copy keeps the name: kwin's own Qt platform serves only a program whose path
# ends in kwin_wayland, and a copy named otherwise ends at once with "Could not load the Qt
# platform plugin wayland-org.kde.kwin.qpa even though it was found". kwin starts the command
# given after its options once Xwayland is up, with DISPLAY naming it.
kwin_start_wayland() {
    local output
    kwin_require
    kwin_end
    x11_start_server
    form1_start_bus
    kwin_socket=kwin-e2e-$$
    cp "$(command -v kwin_wayland)" "$x11_dir/kwin_wayland"
    kwin_launch KWIN_COMPOSE=Q "$x11_dir/kwin_wayland" --x11-display "$DISPLAY" \
        --socket "$kwin_socket" --xwayland --width 1200 --height 900 \
        "sh -c 'echo \$DISPLAY >$x11_dir/xwayland-display'"
    x11_wait_until kwin_output_shown && x11_running "$kwin_pid" ||
        x11_fail_to_start kwin "$kwin_pid" "shows no output window on $DISPLAY"
    output=$(kwin_output_window)
    read -r kwin_output_left kwin_output_top _ < <(x11_window_geometry "$output")
    # Keys typed into the X server reach kwin through its output window.
    x11_xdotool windowfocus --sync "$output"
    kwin_wait_for_scripting
}

# Prints the id of kwin_wayland's output window. Its title is only in _NET_WM_NAME, which
# xdotool's search by name does not read.
kwin_output_window() {
    timeout "$x11_patience" xwininfo -root -children |
        awk -v title="\"KDE Wayland Compositor ($kwin_socket)" 'index($0, title) { print $1; exit }'
}

kwin_output_shown() { [[ -n $(kwin_output_window) ]] || x11_gave_up "$kwin_pid"; }

kwin_xwayland_up() { grep -qs '^:' "$x11_dir/xwayland-display" || x11_gave_up "$kwin_pid"; }

# Prints the X display of kwin_wayland's Xwayland, once it is up.
kwin_wait_for_xwayland() {
    x11_wait_until kwin_xwayland_up && x11_running "$kwin_pid" ||
        x11_fail_to_start kwin "$kwin_pid" "started no Xwayland"
    cat "$x11_dir/xwayland-display"
}

kwin_scripting_ready() {
    timeout "$x11_patience" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1 || x11_gave_up "$kwin_pid"
}

kwin_wait_for_scripting() {
    x11_wait_until kwin_scripting_ready && x11_running "$kwin_pid" ||
        x11_fail "kwin offers no scripting on the session bus"
}

# Starts the program on the platform given (x11, wayland or xwayland) with Qt's own KDE theme;
# one program at a time.
kwin_start_program() {
    kwin_platform=$1
    local command=("${@:2}") xwayland
    if [[ $kwin_platform == xwayland ]]; then
        xwayland=$(kwin_wait_for_xwayland) || exit 1
    fi
    case $kwin_platform in
    x11) x11_start_program env QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
        "${command[@]}" ;;
    wayland) x11_start_program env -u DISPLAY QT_QPA_PLATFORM=wayland \
        WAYLAND_DISPLAY="$kwin_socket" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 "${command[@]}" ;;
    xwayland) x11_start_program env DISPLAY="$xwayland" QT_QPA_PLATFORM=xcb \
        XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 "${command[@]}" ;;
    *) x11_fail "no platform $kwin_platform" ;;
    esac
}

# Prints a line "LEFT TOP WIDTH HEIGHT MAXIMIZABLE ACTIVE TITLE" for each window kwin manages:
# where its buffer lies on kwin's output (the client area: kwin draws the frame around it),
# whether kwin would maximise it, and whether it is the active window.
kwin_windows() {
    local script tag id
    # Each run is told apart in kwin's log; this runs in a subshell of its own.
    tag="e2e-windows-$BASHPID-${EPOCHREALTIME/[.,]/}"
    script=$x11_dir/$tag.js
    cat >"$script" <<EOF
for (const window of workspace.clientList()) {
    const place = window.bufferGeometry;
    print("$tag", place.x, place.y, place.width, place.height, window.maximizable,
          window === workspace.activeClient, window.caption);
}
print("$tag", "end");
EOF
    id=$(timeout "$x11_patience" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$script" "string:$tag" | awk '/int32/ { print $2 }')
    [[ -n $id ]] || x11_fail "kwin did not load the script $script"
    timeout "$x11_patience" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null || x11_fail "kwin did not start its scripts"
    x11_wait_until grep -qa "js: $tag end" "$x11_dir/kwin.log" ||
        x11_fail "kwin never ran the script $script"
    timeout "$x11_patience" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$tag" >/dev/null || true
    sed -n "s/^js: $tag \(.*\)/\1/p" "$x11_dir/kwin.log" | grep -v '^end$' |
        awk '{ printf "%d %d %d %d", $1, $2, $3, $4; $1 = $2 = $3 = $4 = ""; print }' |
        sed 's/  */ /g'
}

# Prints "LEFT TOP WIDTH HEIGHT MAXIMIZABLE ACTIVE" of the window titled so, if kwin shows it.
kwin_window() {
    kwin_windows | awk -v title="$1" '
        { t = $0; for (i = 1; i <= 6; i++) sub(/^[^ ]+ /, "", t) }
        t == title { print $1, $2, $3, $4, $5, $6; exit }'
}

kwin_window_shown() { [[ -n $(kwin_window "$1") ]]; }
kwin_window_hidden() { ! kwin_window_shown "$1"; }
kwin_window_active() { [[ $(kwin_window "$1") == *' true' ]]; }

# Prints "LEFT TOP WIDTH HEIGHT MAXIMIZABLE ACTIVE" of the window titled so, once it is shown.
kwin_wait_for_window() {
    x11_wait_until kwin_window_shown "$1" || x11_fail "kwin shows no window titled '$1'"
    kwin_window "$1"
}

# Clicks at a point of kwin's output.
kwin_click() {
    x11_xdotool mousemove $((kwin_output_left + $1)) $((kwin_output_top + $2)) click 1
}

# Prints the number of colours and a signature of the pixels in a part of kwin's output
# (geometry WIDTHxHEIGHT+X+Y).
kwin_region_picture() {
    local geometry=$1 size=${1%%+*} place=${1#*+}
    geometry=$size+$((kwin_output_left + ${place%%+*}))+$((kwin_output_top + ${place#*+}))
    timeout "$x11_patience" import -silent -window root -crop "$geometry" -format '%k %#' info:-
}
