// SPDX-License-Identifier: MIT
#include "core/valuegenerator.h"

// Scales 32-bit engine outputs into a range, in 64-bit arithmetic so that the product cannot
// overflow.
void ValueGenerator::seed(std::uint32_t seed)
{
    m_engine.seed(seed);
}

std::uint32_t ValueGenerator::drawBelow(std::uint32_t n)
{
    const std::uint64_t output = static_cast<std::uint32_t>(m_engine());
    return static_cast<std::uint32_t>((output * n) >> 32);
}
