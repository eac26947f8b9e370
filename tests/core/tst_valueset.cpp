// SPDX-License-Identifier: MIT
#include "core/econverterror.h"
#include "core/numbertext.h"
#include "core/valueset.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

// The value set is module-level; every test starts from the state of program start.
class ValueSetTest : public testing::Test
{
  protected:
    // Clearing the values leaves the last search alone, so its argument and answer are reset
    // separately. The generator's position in its stream also outlives a test and is put back by
    // seeding.
    void SetUp() override
    {
        ClearValues();
        SearchCondition = 0;
        Exist = false;
        seedGeneratorWith(0);
    }

    // Copies the first entries, starting with ValueArray[1]; count must not exceed 30000.
    static std::vector<std::int64_t> firstValues(int count)
    {
        return std::vector<std::int64_t>(ValueArray.begin(), ValueArray.begin() + count);
    }
};

TEST_F(ValueSetTest, FillAfterSeedingGivesTheReferenceValues)
{
    // Worked out apart from this code with a separate MT19937: per entry the magnitude
    // draw, then the sign draw.
    seedGeneratorWith(42);
    FillRandomValues();
    EXPECT_EQ(firstValues(5), (std::vector<std::int64_t>{-11236, 28522, -21960, -17960, 4680}));

    // Seeding restarts the stream, so the draws used up by the fill above have no effect on these
    // values.
    seedGeneratorWith(0);
    FillRandomValues();
    EXPECT_EQ(firstValues(5), (std::vector<std::int64_t>{-16464, -21456, -18083, -16347, -12710}));
}

// A fill takes two draws for each of the 30000 entries, so the second one starts after 60000 draws
// and gives other values than the first.
TEST_F(ValueSetTest, SecondFillContinuesTheStream)
{
    seedGeneratorWith(42);
    FillRandomValues();
    FillRandomValues();
    EXPECT_EQ(firstValues(3), (std::vector<std::int64_t>{19144, -13779, -28935}));
}

TEST_F(ValueSetTest, SameSeedSameValues)
{
    seedGeneratorWith(7);
    FillRandomValues();
    // A copy, because the next fill overwrites the array in place.
    const std::vector<std::int64_t> first(ValueArray.begin(), ValueArray.end());
    seedGeneratorWith(7);
    FillRandomValues();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), ValueArray.begin()));
}

TEST_F(ValueSetTest, FilledValuesStayInRangeWithBothSigns)
{
    // The test passes no seed here, so it checks only what should hold for any: the inclusive
    // limits, and both signs, which 30000 entries practically cannot miss.
    SeedGenerator();
    FillRandomValues();
    const auto [least, greatest] = std::minmax_element(ValueArray.begin(), ValueArray.end());
    EXPECT_GE(*least, -30000);
    EXPECT_LE(*greatest, 30000);
    EXPECT_LT(*least, 0);
    EXPECT_GT(*greatest, 0);
    EXPECT_FALSE(CheckExistence(30001));
    EXPECT_FALSE(CheckExistence(-30001));
}

TEST_F(ValueSetTest, ClearSetsEveryEntryToZero)
{
    // SetUp has already cleared the array, so without this fill the test would pass even if
    // ClearValues did nothing.
    FillRandomValues();
    ClearValues();
    EXPECT_TRUE(std::all_of(ValueArray.begin(), ValueArray.end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(CheckExistence(0));
    EXPECT_FALSE(CheckExistence(1));
}

TEST_F(ValueSetTest, SearchReachesTheFirstAndTheLastOf30000Entries)
{
    // Indexing starts at 1 but iterators at 0, so ValueArray[30000] and begin()[29999] are the
    // same last entry.
    EXPECT_EQ(std::distance(ValueArray.begin(), ValueArray.end()), 30000);
    ValueArray[1] = 5;
    ValueArray[30000] = 9;
    EXPECT_TRUE(CheckExistence(5));
    EXPECT_TRUE(CheckExistence(9));
    EXPECT_FALSE(CheckExistence(-5));
    EXPECT_EQ(ValueArray[1], 5);
    EXPECT_EQ(ValueArray[30000], 9);
    EXPECT_EQ(ValueArray.begin()[29999], 9);
}

TEST_F(ValueSetTest, SearchStoresArgumentAndAnswer)
{
    CheckExistence(0);
    EXPECT_EQ(SearchCondition, 0);
    EXPECT_TRUE(Exist);
    // A miss is stored as well: it replaces the argument and turns the earlier true into false.
    CheckExistence(-17);
    EXPECT_EQ(SearchCondition, -17);
    EXPECT_FALSE(Exist);
}

TEST_F(ValueSetTest, FillAndClearKeepTheLastSearch)
{
    CheckExistence(0);
    FillRandomValues();
    EXPECT_EQ(SearchCondition, 0);
    EXPECT_TRUE(Exist);
    // 30001 lies just outside what a fill can produce, so this search is sure to miss.
    CheckExistence(30001);
    ClearValues();
    EXPECT_EQ(SearchCondition, 30001);
    EXPECT_FALSE(Exist);
}

TEST_F(ValueSetTest, FailedConversionChangesNothing)
{
    FillRandomValues();
    // Searching for a value that is present makes Exist true, so a reset by the failing call would
    // be noticed.
    CheckExistence(ValueArray[3]);
    const std::vector<std::int64_t> before(ValueArray.begin(), ValueArray.end());
    const std::int64_t condition = SearchCondition;

    // The exception leaves while the argument is being evaluated, so CheckExistence is never
    // entered.
    EXPECT_THROW(CheckExistence(ParseSearchValue("12a")), EConvertError);

    EXPECT_EQ(SearchCondition, condition);
    EXPECT_TRUE(Exist);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), ValueArray.begin()));
}

} // namespace
