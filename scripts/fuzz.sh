#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz preset and fuzzes ParseSearchValue against its reference reader.
#   scripts/fuzz.sh [SECONDS]   run for SECONDS (default 600)
#   scripts/fuzz.sh --runs N    run N inputs
# New inputs go to a scratch copy of the seed corpus; an input that crashes or disagrees is
# saved under build/fuzz/tests/fuzz/artifacts/. The whole log is build/fuzz/tests/fuzz/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --runs ]; then
    limit=-runs=${2:?--runs needs a number of inputs}
else
    limit=-max_total_time=${1:-600}
fi

bash scripts/install-deps.sh build fuzz
bash scripts/build.sh fuzz

out=build/fuzz/tests/fuzz
status=0
cmake -DFUZZER="$out/fuzz_parsesearchvalue" -DWORK_CORPUS="$out/corpus-long" \
    "-DOPTIONS=$limit;-print_final_stats=1" -P tests/fuzz/runfuzzer.cmake >"$out/fuzz.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ]; then
    tail -n 40 "$out/fuzz.log"
fi
grep -E '^(Done [0-9]+ runs|stat::number_of_executed_units)' "$out/fuzz.log" || true
exit "$status"
