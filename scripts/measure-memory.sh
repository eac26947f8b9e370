#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Start time and peak memory of the packaged build of the program against its yardstick: the
# least Qt window that shows text (a label, an edit box and a button) at the main window's size
# (761x477). Both run the same way, in turns, in a private X server (Xvfb, 96 dpi, openbox)
# under /usr/bin/time -v. The start time runs from the start of the process to the mapping of
# its window, as the X server reports it. The program is measured once right after start-up
# and once after a fill, and is closed by its access key Alt+C; the yardstick closes itself once
# it has been shown.
#   scripts/measure-memory.sh [RUNS]   RUNS of each (default 5); the medians are compared
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
readonly memory_goal_kib=$((5 * 1024 / 2)) start_goal_percent=110

bash scripts/install-deps.sh build bench x11
cmake --preset package >/dev/null
cmake --build --preset package --target elementsuche
cmake --preset release >/dev/null
cmake --build --preset release --target textwindow
program=$PWD/build/package/app/elementsuche
yardstick=$PWD/build/release/bench/textwindow
export E2E_EVIDENCE_DIR=$PWD/build/release/memory

source tests/e2e/x11session.sh
source tests/e2e/form1.sh

# A corner of the value column, which a fill redraws.
readonly VALUES_REGION=70x290+365+125

# form1_start runs one executable without arguments, so the measurement goes into a wrapper.
wrapper=$x11_dir/measured
# shellcheck disable=SC2016 # expanded by the wrapper when it runs
printf '#!/bin/sh\nexec /usr/bin/time -v -o "$MEASURED_LOG" "$MEASURED_PROGRAM"\n' >"$wrapper"
chmod +x "$wrapper"
export MEASURED_LOG=$x11_dir/time.log MEASURED_PROGRAM

peak_kib() { awk -F': *' '/Maximum resident set size/ { print $2 }' "$MEASURED_LOG"; }

# Each window the window manager maps on the screen, as one line with the time it was seen.
maps=$x11_dir/maps
watch_maps() {
    : >"$maps"
    stdbuf -oL xev -root -event substructure > >(
        while IFS= read -r line; do
            [[ $line != 'MapNotify event'* ]] || echo "$EPOCHREALTIME" >>"$maps"
        done
    ) &
    x11_pids+=($!)
}
map_count() { wc -l <"$maps"; }
more_maps_than() { (($(map_count) > $1)); }

# Starts the measured program with the given start function; afterwards start_ms holds the time
# from the start to its window's mapping.
start_ms=
start_timed() {
    local maps_before started
    maps_before=$(map_count)
    started=$EPOCHREALTIME
    "$@"
    x11_wait_until 20 more_maps_than "$maps_before" || x11_fail "the window was never mapped"
    start_ms=$(awk -v from="$started" -v to="$(sed -n "$((maps_before + 1))p" "$maps")" \
        'BEGIN { printf "%.1f", (to - from) * 1000 }')
}

values_picture() { x11_region_picture "$form1_window" "$VALUES_REGION"; }
values_differ() { [[ $(values_picture) != "$1" ]]; }

start_yardstick() {
    MEASURED_PROGRAM=$yardstick
    x11_start_program env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb "$wrapper"
}

run_yardstick() {
    start_timed start_yardstick
    x11_expect_exit 0 20
}

# The first paint of the window includes the result label.
start_program() {
    MEASURED_PROGRAM=$program
    form1_start "$wrapper"
}

close_program() {
    x11_key alt+c
    x11_expect_exit 0 20
}

run_program_started() {
    start_timed start_program
    form1_wait_for_result >/dev/null
    close_program
}

# Closed only once the filled values are on screen.
run_program_filled() {
    local before
    start_timed start_program
    form1_wait_for_result >/dev/null
    before=$(values_picture)
    # The click waits until the pointer has moved, so it must not rest on the button already.
    x11_xdotool mousemove 0 0
    form1_click fill
    x11_wait_until 20 values_differ "$before" || x11_fail "the fill never showed"
    close_program
}

readonly -A RUNS=(
    [yardstick]=run_yardstick
    [program after start-up]=run_program_started
    [program after a fill]=run_program_filled
)
readonly -a KINDS=(yardstick 'program after start-up' 'program after a fill')
declare -A peaks starts

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# The kinds take turns, so that other work on the machine falls on each alike.
measure() {
    local round kind
    for ((round = 0; round < runs; round++)); do
        for kind in "${KINDS[@]}"; do
            x11_case="$kind, run $((round + 1))"
            "${RUNS[$kind]}"
            peaks[$kind]+=" $(peak_kib)"
            starts[$kind]+=" $start_ms"
        done
    done
}

report() {
    local kind peak start base_peak base_start extra verdict percent start_verdict
    # shellcheck disable=SC2086 # the lists are words
    base_peak=$(median ${peaks[yardstick]}) base_start=$(median ${starts[yardstick]})
    echo "Medians of $runs runs each (Xvfb, 96 dpi); the yardstick is a ${yardstick##*/} window:"
    printf '%-24s %9s %10s %12s  %s\n' '' 'peak KiB' 'start ms' 'memory over' 'start ratio'
    for kind in "${KINDS[@]}"; do
        # shellcheck disable=SC2086
        peak=$(median ${peaks[$kind]}) start=$(median ${starts[$kind]})
        if [[ $kind == yardstick ]]; then
            printf '%-24s %9d %10s\n' "$kind" "$peak" "$start"
            continue
        fi
        extra=$((peak - base_peak))
        verdict=met
        ((extra <= memory_goal_kib)) || verdict=MISSED
        percent=$(awk -v a="$start" -v b="$base_start" 'BEGIN { printf "%d", a / b * 100 + 0.5 }')
        start_verdict=met
        ((percent <= start_goal_percent)) || start_verdict=MISSED
        printf '%-24s %9d %10s %+8.2f MiB  %4.2fx  (goals: <= +2.5 MiB %s, <= 1.10x %s)\n' \
            "$kind" "$peak" "$start" "$(awk -v k="$extra" 'BEGIN { print k / 1024 }')" \
            "$(awk -v p="$percent" 'BEGIN { print p / 100 }')" "$verdict" "$start_verdict"
    done
    echo "start ms of each run:"
    for kind in "${KINDS[@]}"; do
        printf '  %-24s%s\n' "$kind" "${starts[$kind]}"
    done
}

x11_start_session
watch_maps
measure
report
