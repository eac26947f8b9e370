#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build with the end-to-end tests in a
# private X server; a bounded run of the search-text fuzzer; then the unit and widget tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, with a leak check of starting
# and closing the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
ctest --preset release
bash scripts/build.sh fuzz
ctest --preset fuzz
bash scripts/build.sh asan
ctest --preset asan
