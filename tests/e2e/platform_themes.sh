#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# The window under the platform themes of Qt that Debian's desktops load, each reading the
# desktop's own settings files as it does there: Qt's GTK theme as on GNOME, with Cantarell 11
# from GTK's settings, in Adwaita and in Adwaita dark; and Qt's KDE theme as on Plasma, with Noto
# Sans 10 and the colours of Breeze Dark from kdeglobals. At 96 and 192 dpi, the probe built like
# the program (tests/packaging/wholetextsprobe) finds every text whole in a proportional default
# font and every text with a colour of its own readable on the window the theme paints; and the
# theme's settings were taken: its plugin loaded, its font and its window colour in use.
#   platform_themes.sh path/to/wholetextsprobe
set -euo pipefail
probe=${1:?usage: $0 path/to/wholetextsprobe}
here=$(dirname "$0")
source "$here/lib/x11session.sh"
source "$here/lib/form1.sh"

readonly -a DESKTOP_SETTINGS=(XDG_CURRENT_DESKTOP KDE_SESSION_VERSION DESKTOP_SESSION GTK_THEME
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_FONT_DPI QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS)

# The settings files of one desktop only.
forget_desktop() { rm -rf "$XDG_CONFIG_HOME/gtk-3.0" "$XDG_CONFIG_HOME/kdeglobals"; }

gnome_settings() {
    forget_desktop
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
}

# Breeze Dark's colour groups as Plasma writes them (the values tst_fixedcolours has); Qt's KDE
# theme reads none of them unless the Button group has its BackgroundNormal.
kde_breeze_dark_settings() {
    forget_desktop
    mkdir -p "$XDG_CONFIG_HOME"
    cat >"$XDG_CONFIG_HOME/kdeglobals" <<'EOF_KDEGLOBALS'
[General]
ColorScheme=BreezeDark
font=Noto Sans,10,-1,5,50,0,0,0,0,0

[Colors:Button]
BackgroundAlternate=30,87,116
BackgroundNormal=49,54,59
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNormal=252,252,252
ForegroundVisited=155,89,182

[Colors:Selection]
BackgroundAlternate=30,87,116
BackgroundNormal=61,174,233
ForegroundInactive=161,169,177
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:View]
BackgroundAlternate=35,38,41
BackgroundNormal=27,30,32
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNormal=252,252,252
ForegroundVisited=155,89,182

[Colors:Window]
BackgroundAlternate=49,54,59
BackgroundNormal=32,35,38
ForegroundInactive=161,169,177
ForegroundNormal=252,252,252
EOF_KDEGLOBALS
}

readonly LIGHT_WINDOW='window colour: #[c-f][0-9a-f][c-f][0-9a-f][c-f][0-9a-f]'
readonly DARK_WINDOW='window colour: #[0-4][0-9a-f][0-4][0-9a-f][0-4][0-9a-f]'

# Runs the probe with the desktop's variables and checks what it saw against the expected
# lines (extended regular expressions, each matched against a whole line of its report).
expect_probe() {
    local dpi=$1 report code=0 expected
    shift
    local -a variables=()
    while [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    shift
    local -a unset_settings=()
    for expected in "${DESKTOP_SETTINGS[@]}"; do
        unset_settings+=(-u "$expected")
    done
    # GTK's accessibility bridge would have the bus start the accessibility bus's launcher, a
    # process of the bus's; what is read aloud is screen_reader's and orca_session's concern.
    x11_start_program env "${unset_settings[@]}" QT_QPA_PLATFORM=xcb QT_FONT_DPI="$dpi" \
        NO_AT_BRIDGE=1 "${variables[@]}" "$probe"
    x11_wait_until x11_ended "$x11_program_pid" ||
        x11_fail "the probe still runs $x11_patience s after it started"
    wait "$x11_program_pid" || code=$?
    x11_program_pid=
    report=$(<"$x11_dir/program.log")
    cp "$x11_dir/program.log" "$x11_dir/probe-${x11_case// /-}-$dpi.log"
    ((code == 0)) || x11_fail "at $dpi dpi the probe found faults (exit code $code): $report"
    for expected in "$@"; do
        grep -Eqx "$expected" <<<"$report" ||
            x11_fail "at $dpi dpi the probe saw no line like '$expected': $report"
    done
    echo "$x11_case, $dpi dpi:"
    echo "$report"
}

x11_start_session
# A GNOME or Plasma session has a D-Bus session, where GTK and Qt look for the desktop.
form1_start_bus

for dpi in 96 192; do
    x11_case='GNOME, Adwaita'
    gnome_settings
    expect_probe "$dpi" XDG_CURRENT_DESKTOP=GNOME -- \
        'platform theme plugin: libqgtk3\.so' 'desktop font: Cantarell, 11 pt' \
        'default font: Cantarell, .*' "$LIGHT_WINDOW"

    x11_case='GNOME, Adwaita dark'
    gnome_settings
    expect_probe "$dpi" XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark -- \
        'platform theme plugin: libqgtk3\.so' 'desktop font: Cantarell, 11 pt' \
        'default font: Cantarell, .*' "$DARK_WINDOW"

    x11_case='Plasma, Breeze Dark'
    kde_breeze_dark_settings
    expect_probe "$dpi" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 -- \
        'platform theme plugin: none' 'desktop font: Noto Sans, 10 pt' \
        'default font: Noto Sans, .*' 'window colour: #202326'
done
