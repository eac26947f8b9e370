#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck source-path=SCRIPTDIR
# Start time and peak memory of the packaged build of the program against its yardstick: the
# least Qt window that shows text (a label, an edit box and a button) at the main window's size
# (761x477). Both run the same way, in turns, in a private X server (Xvfb, 96 dpi, openbox)
# under /usr/bin/time -v. The start time runs from the start of the process to the mapping of
# its window, as the X server reports it. The program is measured once right after start-up
# and once after a fill. Both are activated and closed by their button's access key Alt+C: the
# first key a Qt program takes costs it about half a megabyte (the keyboard's tables), which the
# yardstick pays as well.
#   scripts/measure-memory.sh [RUNS]   RUNS of each (default 5): the medians of the peaks and the
#                                     fastest starts are compared
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
readonly memory_goal_mib=2.5 start_goal_ratio=1.05

bash scripts/install-deps.sh build bench x11
bash scripts/build.sh package elementsuche
bash scripts/build.sh release textwindow
program=$PWD/build/package/app/elementsuche
yardstick=$PWD/build/release/bench/textwindow
export E2E_EVIDENCE_DIR=$PWD/build/release/memory

source tests/e2e/lib/x11session.sh
source tests/e2e/lib/form1.sh

# A corner of the value column, which a fill redraws.
readonly VALUES_REGION=70x290+365+125

# x11_start_program runs one executable, so the measurement goes into a wrapper.
wrapper=$x11_dir/measured
# shellcheck disable=SC2016 # expanded by the wrapper when it runs
printf '#!/bin/sh\nexec /usr/bin/time -v -o "$MEASURED_LOG" "$MEASURED_PROGRAM"\n' >"$wrapper"
chmod +x "$wrapper"
export MEASURED_LOG=$x11_dir/time.log MEASURED_PROGRAM

peak_kib() { awk -F': *' '/Maximum resident set size/ { print $2 }' "$MEASURED_LOG"; }

# The time of each window the window manager maps on the screen, as a line in a pipe that the
# measurement waits on without polling, so that waiting costs the measured program no time.
watch_maps() {
    local pipe=$x11_dir/maps
    mkfifo "$pipe"
    exec {maps_fd}<>"$pipe"
    stdbuf -oL xev -root -event substructure > >(
        while IFS= read -r line; do
            [[ $line != 'MapNotify event'* ]] || echo "$EPOCHREALTIME" >&"$maps_fd"
        done
    ) &
    x11_pids+=($!)
}

# Starts the program measured, the same way for each kind; afterwards start_ms holds the time
# from the start to its window's mapping.
start_ms=
start_measured() {
    local started mapped
    while read -r -t 0.01 -u "$maps_fd" _; do :; done
    MEASURED_PROGRAM=$1
    started=$EPOCHREALTIME
    x11_start_program env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb "$wrapper"
    read -r -t 20 -u "$maps_fd" mapped || x11_fail "the window was never mapped"
    start_ms=$(awk -v from="$started" -v to="$mapped" 'BEGIN { printf "%.1f", (to - from) * 1000 }')
}

values_picture() { x11_region_picture "$form1_window" "$VALUES_REGION"; }
values_differ() { [[ $(values_picture) != "$1" ]]; }

close_by_access_key() {
    x11_key alt+c
    x11_expect_exit 0
}

run_yardstick() {
    start_measured "$yardstick"
    x11_activate "$(x11_wait_for_window textwindow)"
    close_by_access_key
}

# The first paint of the window includes the result label.
start_program() {
    start_measured "$program"
    form1_window=$(x11_wait_for_window "$FORM1_TITLE")
    x11_activate "$form1_window"
    form1_wait_for_result >/dev/null
}

run_program_started() {
    start_program
    close_by_access_key
}

# Closed only once the filled values are on screen.
run_program_filled() {
    local before
    start_program
    before=$(values_picture)
    # The click waits until the pointer has moved, so it must not rest on the button already.
    x11_xdotool mousemove 0 0
    form1_click fill
    x11_wait_until values_differ "$before" || x11_fail "the fill never showed"
    close_by_access_key
}

readonly -A RUNS=(
    [yardstick]=run_yardstick
    [program after start-up]=run_program_started
    [program after a fill]=run_program_filled
)
readonly -a KINDS=(yardstick 'program after start-up' 'program after a fill')
declare -A peaks starts

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
fastest() { printf '%s\n' "$@" | sort -n | head -n 1; }
mib() { awk -v kib="$1" 'BEGIN { printf "%+.2f", kib / 1024 }'; }
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }

# The kinds take turns, each round starting with the next one, so that other work on the
# machine, and what the run before leaves to the X server, fall on each alike. Both kinds of
# program run count for its start.
measure() {
    local round turn kind
    for ((round = 0; round < runs; round++)); do
        for ((turn = 0; turn < ${#KINDS[@]}; turn++)); do
            kind=${KINDS[(round + turn) % ${#KINDS[@]}]}
            x11_case="$kind, run $((round + 1))"
            "${RUNS[$kind]}"
            peaks[$kind]+=" $(peak_kib)"
            starts[${kind%% *}]+=" $start_ms"
        done
    done
}

# shellcheck disable=SC2086 # the lists of figures are meant to be split into words
report() {
    local kind base peak extra
    base=$(median ${peaks[yardstick]})
    echo "Yardstick: ${yardstick##*/}, a window of the main window's size with a label, an edit"
    echo "box and a button. Xvfb at 96 dpi, $runs runs of each."
    echo
    echo "Peak resident set, median:"
    printf '  %-24s %6d KiB\n' yardstick "$base"
    for kind in 'program after start-up' 'program after a fill'; do
        peak=$(median ${peaks[$kind]})
        extra=$((peak - base))
        printf '  %-24s %6d KiB  %s MiB  (goal <= +%s MiB: %s)\n' "$kind" "$peak" \
            "$(mib "$extra")" "$memory_goal_mib" "$(verdict "$extra <= $memory_goal_mib * 1024")"
    done
    echo
    echo "Start to window mapped: the fastest run, the one other work disturbed least (median):"
    local yardstick_ms program_ms ratio
    yardstick_ms=$(fastest ${starts[yardstick]}) program_ms=$(fastest ${starts[program]})
    ratio=$(awk -v a="$program_ms" -v b="$yardstick_ms" 'BEGIN { printf "%.2f", a / b }')
    printf '  %-24s %6s ms (%s)\n' yardstick "$yardstick_ms" "$(median ${starts[yardstick]})"
    printf '  %-24s %6s ms (%s)  %sx  (goal <= %sx: %s)\n' program "$program_ms" \
        "$(median ${starts[program]})" "$ratio" "$start_goal_ratio" \
        "$(verdict "$ratio <= $start_goal_ratio")"
}

x11_start_session
watch_maps
measure
report
