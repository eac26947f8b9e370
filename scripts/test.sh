#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test, in three stages: the release build with the
# end-to-end tests in a private X server; a bounded run of the search-text fuzzer; the unit
# and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with a leak
# check of starting and closing the program. Every stage runs even when an earlier one
# failed; the script then names the failed stages and exits non-zero if there are any.
# Each stage's CTest summary stays in the output, the last one among the last lines.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build test bench || exit

failed=()

# Runs one stage: builds the preset, then runs its tests.
stage() {
    local preset=$1 started=$SECONDS
    echo "=== stage $preset: build and test"
    if bash scripts/build.sh "$preset" && ctest --preset "$preset"; then
        echo "=== stage $preset passed in $((SECONDS - started)) s"
    else
        failed+=("$preset")
        echo "=== stage $preset FAILED after $((SECONDS - started)) s"
    fi
}

stage release
stage fuzz
stage asan

if ((${#failed[@]})); then
    echo "failed stages: ${failed[*]}"
    exit 1
fi
echo "all stages passed"
