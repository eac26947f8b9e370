# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # x11session.sh, sourced first, sets x11_dir and x11_patience
# Sourced after x11session.sh and form1.sh. KDE's window manager and compositor for X11, kwin_x11,
# in the private X server. Where kwin shows windows, and what it allows them, is read off kwin
# itself by a script that it runs (the scripting interface on the session bus, which form1.sh
# starts). Every process started here is ended with the X session's.

kwin_pid=

kwin_require() {
    local tool
    for tool in kwin_x11 dbus-send; do
        command -v "$tool" >/dev/null || x11_fail "$tool is missing (Debian: kwin-x11 dbus-bin)"
    done
}

# kwin writes what its scripts print to its log once this category is on. On a busy machine its
# OpenGL start on a software renderer took long enough for kwin to call it a freeze and abort, and
# its crash handler then started a kwin of its own, which no test ends: kwin does not composite
# (KWIN_COMPOSE=N), and KDE_DEBUG turns the crash handler off.
kwin_environment() {
    env QT_LOGGING_RULES=kwin_scripting.debug=true KDE_DEBUG=1 XDG_CURRENT_DESKTOP=KDE \
        KDE_SESSION_VERSION=5 "$@"
}

# Starts a private X server with kwin_x11 as its window manager.
kwin_start_x11() {
    kwin_require
    x11_start_server
    form1_start_bus
    kwin_environment KWIN_COMPOSE=N kwin_x11 --replace >"$x11_dir/kwin.log" 2>&1 &
    kwin_pid=$!
    x11_pids+=("$kwin_pid")
    x11_wait_until x11_window_manager_ready "$kwin_pid" && x11_running "$kwin_pid" ||
        x11_fail_to_start kwin "$kwin_pid" "did not take the display $DISPLAY"
    kwin_wait_for_scripting
}

kwin_scripting_ready() {
    timeout "$x11_patience" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1 || x11_gave_up "$kwin_pid"
}

kwin_wait_for_scripting() {
    x11_wait_until kwin_scripting_ready && x11_running "$kwin_pid" ||
        x11_fail "kwin offers no scripting on the session bus"
}

# Starts the program with Qt's own KDE theme; one program at a time.
kwin_start_program() {
    x11_start_program env QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 "$@"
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

kwin_click() { x11_xdotool mousemove "$1" "$2" click 1; }

# Prints the number of colours and a signature of the pixels in a part of the screen (geometry
# WIDTHxHEIGHT+X+Y).
kwin_region_picture() {
    timeout "$x11_patience" import -silent -window root -crop "$1" -format '%k %#' info:-
}
