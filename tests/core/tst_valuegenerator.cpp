// SPDX-License-Identifier: MIT
#include "core/valuegenerator.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// drawBelow(2) is the top bit of the output, so it exposes the raw outputs' top bits;
// drawBelow(2^31) exposes all but the lowest bit. Together with the reference outputs of
// the published generator this pins both the engine and the scaling.
std::uint32_t topBitsOf(std::uint32_t output)
{
    return output >> 1;
}

TEST(TstValueGenerator, FollowsTheReferenceOutputsForSeed5489)
{
    ValueGenerator generator;
    generator.seed(5489);
    const std::vector<std::uint32_t> reference = {3499211612u, 581869302u, 3890346734u};
    for (std::uint32_t output : reference) {
        EXPECT_EQ(generator.drawBelow(0x80000000u), topBitsOf(output));
    }
}

TEST(TstValueGenerator, TenThousandthOutputForSeed5489)
{
    ValueGenerator generator;
    generator.seed(5489);
    for (int i = 1; i < 10000; ++i) {
        generator.drawBelow(2);
    }
    EXPECT_EQ(generator.drawBelow(0x80000000u), topBitsOf(4123659995u));
}

TEST(TstValueGenerator, UnseededBehavesAsSeededWithZero)
{
    ValueGenerator unseeded;
    ValueGenerator seededWithZero;
    seededWithZero.seed(0);
    const std::vector<std::uint32_t> reference = {2357136044u, 2546248239u, 3071714933u};
    for (std::uint32_t output : reference) {
        EXPECT_EQ(unseeded.drawBelow(0x80000000u), topBitsOf(output));
        EXPECT_EQ(seededWithZero.drawBelow(0x80000000u), topBitsOf(output));
    }
}

TEST(TstValueGenerator, DrawBelowScalesTheOutputDown)
{
    // 3499211612 * 30001 / 2^32 = 24442.6..., and the top bit of 3499211612 is set.
    ValueGenerator generator;
    generator.seed(5489);
    EXPECT_EQ(generator.drawBelow(30001), 24442u);
    generator.seed(5489);
    EXPECT_EQ(generator.drawBelow(2), 1u);
    generator.seed(5489);
    EXPECT_EQ(generator.drawBelow(1), 0u);
}

} // namespace
