#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release preset and runs the benchmarks: first the value set's core, then the window,
# its grid and a plain QTableWidget in one run, which ends with their ratios and the goals, then
# huge texts in the edit box (the peak memory of each size in a process of its own).
#   scripts/bench.sh [OPTIONS]   OPTIONS go to the window benchmarks, e.g.
#                                --benchmark_filter=TForm1 or --benchmark_repetitions=9
# The window benchmarks run 5 times each, interleaved at random, and the ratios use the medians,
# so that other work on the machine disturbs them less.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build bench
bash scripts/build.sh release elementsuche_bench window_bench hugetext_bench

build/release/bench/elementsuche_bench
echo
build/release/bench/window_bench --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"

echo
build/release/bench/hugetext_bench --benchmark_filter='Paste|Search|Report|Idle'
for size in 1 10 50; do
    build/release/bench/hugetext_bench --benchmark_filter="PeakMemory/$size/"
done
for size in 50 63; do
    build/release/bench/hugetext_bench --benchmark_filter="UndoMemory/$size/"
done
# A key and a word move in a huge text and in a huge character.
build/release/bench/hugetext_bench --benchmark_filter='KeyIn|WordMove'
