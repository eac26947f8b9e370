// SPDX-License-Identifier: MIT
#include "core/valueset.h"

#include "core/tickcount.h"
#include "core/valuegenerator.h"

#include <algorithm>

// Holds the values and the last search as module-level state. Filling draws from the shared
// Generator, so the values depend on its seed and on the draws made since; clearing leaves
// Generator, SearchCondition and Exist untouched.
OneBasedArray<Size> ValueArray;
std::int64_t SearchCondition = 0;
bool Exist = false;

namespace {

constexpr std::uint32_t MagnitudeRange = 30001;
ValueGenerator Generator;

} // namespace

void SeedGenerator()
{
    seedGeneratorWith(tickCount32());
}

void seedGeneratorWith(std::uint32_t seed)
{
    Generator.seed(seed);
}

void ClearValues()
{
    std::fill(ValueArray.begin(), ValueArray.end(), 0);
}

void FillRandomValues()
{
    for (int i = 1; i <= Size; ++i) {
        // The magnitude must be drawn before the sign, or a given seed would yield other values.
        const std::int64_t magnitude = Generator.drawBelow(MagnitudeRange);
        const bool negative = Generator.drawBelow(2) == 1;
        ValueArray[i] = negative ? -magnitude : magnitude;
    }
}

bool CheckExistence(std::int64_t value)
{
    SearchCondition = value;
    Exist = std::find(ValueArray.begin(), ValueArray.end(), value) != ValueArray.end();
    return Exist;
}
