// SPDX-License-Identifier: MIT
#include "core/valuegenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// DrawBelow(2) is the top bit of the output, so it exposes the raw outputs' top bits;
// DrawBelow(2^31) exposes all but the lowest bit. Together with the reference outputs of
// the published generator this pins both the engine and the scaling.
std::uint32_t TopBitsOf(std::uint32_t output)
{
    return output >> 1;
}

TEST(ValueGenerator, FollowsTheReferenceOutputsForSeed5489)
{
    ValueGenerator generator;
    generator.Seed(5489);
    const std::vector<std::uint32_t> reference = {3499211612u, 581869302u, 3890346734u};
    for (std::uint32_t output : reference) {
        EXPECT_EQ(generator.DrawBelow(0x80000000u), TopBitsOf(output));
    }
}

TEST(ValueGenerator, TenThousandthOutputForSeed5489)
{
    ValueGenerator generator;
    generator.Seed(5489);
    for (int i = 1; i < 10000; ++i) {
        generator.DrawBelow(2);
    }
    EXPECT_EQ(generator.DrawBelow(0x80000000u), TopBitsOf(4123659995u));
}

TEST(ValueGenerator, UnseededBehavesAsSeededWithZero)
{
    ValueGenerator unseeded;
    ValueGenerator seededWithZero;
    seededWithZero.Seed(0);
    const std::vector<std::uint32_t> reference = {2357136044u, 2546248239u, 3071714933u};
    for (std::uint32_t output : reference) {
        EXPECT_EQ(unseeded.DrawBelow(0x80000000u), TopBitsOf(output));
        EXPECT_EQ(seededWithZero.DrawBelow(0x80000000u), TopBitsOf(output));
    }
}

TEST(ValueGenerator, DrawBelowScalesTheOutputDown)
{
    // 3499211612 * 30001 / 2^32 = 24442.6..., and the top bit of 3499211612 is set.
    ValueGenerator generator;
    generator.Seed(5489);
    EXPECT_EQ(generator.DrawBelow(30001), 24442u);
    generator.Seed(5489);
    EXPECT_EQ(generator.DrawBelow(2), 1u);
    generator.Seed(5489);
    EXPECT_EQ(generator.DrawBelow(1), 0u);
}

} // namespace
