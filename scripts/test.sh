#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test, in four stages: the release build with the
# end-to-end tests in private X and Wayland sessions; bounded runs of the two fuzzers; the unit
# and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with a leak
# check of starting and closing the program; the Windows build, its unit, widget and end-to-end
# tests run under Wine (the first run builds Qt for Windows into the cache, about an hour). Every
# stage runs even when an earlier one failed; the script then names the failed stages and exits
# non-zero if there are any. When all pass, the output ends with the last stage's CTest summary.
set -uo pipefail
cd "$(dirname "$0")/.." || exit
# Where the Windows stage finds the toolkit it builds, for its build and for CTest alike.
export ELEMENTSUCHE_CACHE=${ELEMENTSUCHE_CACHE:-$HOME/.cache/elementsuche}
bash scripts/install-deps.sh build test bench windows || exit

failed=()

# Builds the preset and says how long that took.
build() {
    local preset=$1 started=$SECONDS
    echo "=== stage $preset: building"
    if ! bash scripts/build.sh "$preset"; then
        echo "=== stage $preset FAILED: the build broke after $((SECONDS - started)) s"
        return 1
    fi
    echo "=== stage $preset: built in $((SECONDS - started)) s, testing"
}

# Builds the preset and runs its tests; CTest reports the time the tests took.
stage() {
    build "$1" && ctest --preset "$1"
}

build release
release_built=$?

# The fuzzers keep one core busy for a minute each, while the release tests mostly wait for
# windows: they run beside them, and their report follows theirs.
mkdir -p build
fuzz_log=build/fuzz-stage.log
stage fuzz >"$fuzz_log" 2>&1 &
fuzz_pid=$!
# So does the Windows build, which the sanitizer stage's tests leave room for as well; at a lower
# priority, so that what the tests wait for comes first. Its tests run last.
windows_log=build/windows-stage.log
{
    renice -n 10 -p "$BASHPID" >/dev/null
    echo "=== stage windows: Qt and GoogleTest for Windows"
    bash scripts/windows-toolkit.sh && build windows
} >"$windows_log" 2>&1 &
windows_pid=$!
trap 'kill "$fuzz_pid" "$windows_pid" 2>/dev/null' EXIT

if ((release_built == 0)); then
    ctest --preset release || failed+=(release)
else
    failed+=(release)
fi
wait "$fuzz_pid" || failed+=(fuzz)
cat "$fuzz_log"

stage asan || failed+=(asan)

windows_built=0
wait "$windows_pid" || windows_built=$?
trap - EXIT
cat "$windows_log"
if ((windows_built == 0)); then
    ctest --preset windows || failed+=(windows)
else
    echo "=== stage windows FAILED: no toolkit or no build"
    failed+=(windows)
fi

if ((${#failed[@]})); then
    echo "=== failed stages: ${failed[*]}"
    exit 1
fi
