#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Peak memory of the program against an empty Qt window of the same size (761x477), both run
# the same way: in a private X server (Xvfb, 96 dpi, openbox) under /usr/bin/time -v. The
# program is measured once right after start-up and once after a fill, and is closed by its
# access key Alt+C; the empty window closes itself once it has been shown.
#   scripts/measure-memory.sh [RUNS]   RUNS of each (default 3); the medians are compared
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
readonly goal_kib=$((5 * 1024))

bash scripts/install-deps.sh build bench x11
cmake --preset release >/dev/null
cmake --build --preset release --target elementsuche emptywindow
program=$PWD/build/release/app/elementsuche
empty_window=$PWD/build/release/bench/emptywindow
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

values_picture() { x11_region_picture "$form1_window" "$VALUES_REGION"; }
values_differ() { [[ $(values_picture) != "$1" ]]; }

run_empty_window() {
    MEASURED_PROGRAM=$empty_window
    x11_start_program env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb "$wrapper"
    x11_expect_exit 0 20
}

# The first paint of the window includes the result label.
start_program() {
    MEASURED_PROGRAM=$program
    form1_start "$wrapper"
    form1_wait_for_result >/dev/null
}

close_program() {
    x11_key alt+c
    x11_expect_exit 0 20
}

run_program_started() {
    start_program
    close_program
}

# Closed only once the filled values are on screen.
run_program_filled() {
    local before
    start_program
    before=$(values_picture)
    # The click waits until the pointer has moved, so it must not rest on the button already.
    x11_xdotool mousemove 0 0
    form1_click fill
    x11_wait_until 20 values_differ "$before" || x11_fail "the fill never showed"
    close_program
}

declare -A peak_kib_median

# Stores the median of the runs' peaks under the name.
measure() {
    local name=$1 run=$2 peaks=() i
    x11_case=$name
    for ((i = 0; i < runs; i++)); do
        "$run"
        peaks+=("$(peak_kib)")
    done
    peak_kib_median[$name]=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
}

report() {
    local name=$1 base=${peak_kib_median[empty window]} verdict=met
    local peak=${peak_kib_median[$name]}
    local extra=$((peak - base))
    ((extra <= goal_kib)) || verdict=MISSED
    printf '%-24s %8d KiB  %+7d KiB (%s MiB)  goal <= +5 MiB: %s\n' "$name" "$peak" "$extra" \
        "$(awk -v kib="$extra" 'BEGIN { printf "%+.2f", kib / 1024 }')" "$verdict"
}

x11_start_session
measure 'empty window' run_empty_window
measure 'program after start-up' run_program_started
measure 'program after a fill' run_program_filled

echo "Peak resident set size, median of $runs runs each (Xvfb, 96 dpi):"
printf '%-24s %8d KiB\n' 'empty window' "${peak_kib_median[empty window]}"
report 'program after start-up'
report 'program after a fill'
