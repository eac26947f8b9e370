#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test, in four stages: the release build with the
# end-to-end tests in private X and Wayland sessions; bounded runs of the two fuzzers; the unit
# and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with a leak
# check of starting and closing the program; the Windows build, its unit and widget tests run
# under Wine (the first run builds Qt for Windows into the cache, about an hour). Every stage
# runs even when an earlier one failed; the script then names the failed stages and exits
# non-zero if there are any. When all pass, the output ends with the last stage's CTest summary.
set -uo pipefail
cd "$(dirname "$0")/.." || exit
bash scripts/install-deps.sh build test bench || exit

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
trap 'kill "$fuzz_pid" 2>/dev/null' EXIT

if ((release_built == 0)); then
    ctest --preset release || failed+=(release)
else
    failed+=(release)
fi
wait "$fuzz_pid" || failed+=(fuzz)
trap - EXIT
cat "$fuzz_log"

stage asan || failed+=(asan)

echo "=== stage windows: Qt and GoogleTest for Windows"
if bash scripts/windows-toolkit.sh; then
    stage windows || failed+=(windows)
else
    echo "=== stage windows FAILED: no toolkit to build with"
    failed+=(windows)
fi

if ((${#failed[@]})); then
    echo "=== failed stages: ${failed[*]}"
    exit 1
fi
