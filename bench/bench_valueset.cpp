// SPDX-License-Identifier: MIT
#include "core/numbertext.h"
#include "core/valueset.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Worst case: the value is nowhere, so all 30000 entries are compared.
void BM_CheckExistenceNoMatch(benchmark::State &state)
{
    // The array is shared by the benchmarks in this process, so each one that reads it sets it up
    // anew. The fixed seed repeats the contents.
    seedGeneratorWith(1);
    FillRandomValues();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckExistence(30001));
    }
}
BENCHMARK(BM_CheckExistenceNoMatch);

void BM_BareFindNoMatch(benchmark::State &state)
{
    // The same seed as in BM_CheckExistenceNoMatch, so both searches run over the same values and
    // their times can be compared.
    seedGeneratorWith(1);
    FillRandomValues();
    std::int64_t needle = 30001;
    for (auto _ : state) {
        // Passed as a variable, the needle counts as changed in each round, so the compiler can
        // neither fold in 30001 nor move the search out of the loop.
        benchmark::DoNotOptimize(needle);
        benchmark::DoNotOptimize(std::find(ValueArray.begin(), ValueArray.end(), needle));
    }
}
BENCHMARK(BM_BareFindNoMatch);

void BM_CheckExistenceFirstEntry(benchmark::State &state)
{
    ClearValues();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckExistence(0));
    }
}
BENCHMARK(BM_CheckExistenceFirstEntry);

void BM_FillRandomValues(benchmark::State &state)
{
    for (auto _ : state) {
        FillRandomValues();
        // Makes the compiler treat the written array as read, so it cannot drop the stores.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillRandomValues);

void BM_ClearValues(benchmark::State &state)
{
    for (auto _ : state) {
        ClearValues();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearValues);

void BM_ParseSearchValue(benchmark::State &state, std::string text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseSearchValue(text));
    }
}
BENCHMARK_CAPTURE(BM_ParseSearchValue, typical, std::string("12"));
BENCHMARK_CAPTURE(BM_ParseSearchValue, hexPattern, std::string("$FFFFFFFF"));
// 244 spaces and the 11 characters of the number make 255.
BENCHMARK_CAPTURE(BM_ParseSearchValue, longest, std::string(244, ' ') + "-2147483648");

void BM_FormatValue60000(benchmark::State &state)
{
    seedGeneratorWith(1);
    FillRandomValues();
    for (auto _ : state) {
        // Two texts per index, the index and its value: 30000 entries give 60000 calls. Index 0 is
        // skipped.
        for (int i = 1; i <= Size; ++i) {
            benchmark::DoNotOptimize(FormatValue(i));
            benchmark::DoNotOptimize(FormatValue(ValueArray[i]));
        }
    }
}
BENCHMARK(BM_FormatValue60000);

} // namespace
