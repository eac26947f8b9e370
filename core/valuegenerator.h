// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

// MT19937 with its reference single-seed initialisation; unseeded it behaves as
// seeded with 0.
class ValueGenerator
{
  public:
    void seed(std::uint32_t seed);
    // An even share of 0..n-1 from the next 32-bit output: floor(u * n / 2^32).
    std::uint32_t drawBelow(std::uint32_t n);

  private:
    std::mt19937 m_engine{0u};
};
