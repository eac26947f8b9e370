// SPDX-License-Identifier: MIT
#include "core/econverterror.h"
#include "core/valuetext.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

// Pins both directions of the conversion between text and search value. A table of texts goes
// through one parameterised test, where an absent expected value means that ParseSearchValue has
// to throw EConvertError; a separate test fixes the wording of that error. FormatValue is held
// first to literal texts, in the form that returns its own text and the form that writes to a
// caller's buffer, and then to std::to_string around the powers of ten.
struct ParseCase
{
    const char *name;
    // A std::string rather than a C string, because some cases contain NUL bytes and need an
    // explicit length to keep what follows them.
    std::string text;
    std::optional<std::int64_t> expected; // nullopt: the text is no valid integer
};

std::ostream &operator<<(std::ostream &out, const ParseCase &c)
{
    // GoogleTest prints a failing parameter through this operator; the name alone keeps NULs and
    // very long texts out of the report.
    return out << c.name;
}

class TstParseSearchValue : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TstParseSearchValue, ReadsOrRejects)
{
    const ParseCase &c = GetParam();
    if (c.expected) {
        EXPECT_EQ(ParseSearchValue(c.text), *c.expected);
    } else {
        EXPECT_THROW(ParseSearchValue(c.text), EConvertError);
    }
}

// Decimal numbers must fit a signed 32-bit integer, while prefixed ones are read as a 32-bit
// pattern: "$FFFFFFFF" is 4294967295 - 4294967296 = -1. A minus is applied after that, so
// "-$FFFFFFFF" is 1, and "-$80000000" wraps back onto the minimum. A NUL ends the number, but the
// limit of 255 bytes counts the whole text, including blanks and anything after the NUL.
const ParseCase parseCases[] = {
    {"plain", "42", 42},
    {"leadingSpaces", "  42", 42},
    {"leadingTabThenMinus", "\t-42", -42},
    {"trailingSpace", "42 ", std::nullopt},
    {"plusSign", "+42", 42},
    {"minusZero", "-0", 0},
    {"leadingZeros", "007", 7},
    {"empty", "", std::nullopt},
    {"spacesOnly", "   ", std::nullopt},
    {"loneMinus", "-", std::nullopt},
    {"spaceAfterSign", "- 5", std::nullopt},
    {"twoSigns", "--5", std::nullopt},
    {"decimalPoint", "1.5", std::nullopt},
    {"comma", "1,000", std::nullopt},
    {"exponent", "1e3", std::nullopt},
    {"trailingLetter", "12a", std::nullopt},
    {"dollarHex", "$7530", 30000},
    {"zeroXHex", "0x7530", 30000},
    {"xHex", "x7530", 30000},
    {"upperZeroXMixedCase", "0X1f", 31},
    {"upperXHex", "X1F", 31},
    {"binary", "%101", 5},
    {"octal", "&17", 15},
    {"octalBadDigit", "&8", std::nullopt},
    {"binaryBadDigit", "%2", std::nullopt},
    {"loneDollar", "$", std::nullopt},
    {"loneZeroX", "0x", std::nullopt},
    {"loneZero", "0", 0},
    {"maxInt32", "2147483647", 2147483647},
    {"aboveMaxInt32", "2147483648", std::nullopt},
    {"minInt32", "-2147483648", -2147483648LL},
    {"belowMinInt32", "-2147483649", std::nullopt},
    {"twoToThe32", "4294967296", std::nullopt},
    {"manyDigits", std::string(200, '9'), std::nullopt},
    {"manyLeadingZeros", std::string(200, '0') + "1", 1},
    {"hexMaxPositive", "$7FFFFFFF", 2147483647},
    {"hexPatternMin", "$80000000", -2147483648LL},
    {"hexAllOnes", "$FFFFFFFF", -1},
    {"hex33Bits", "$100000000", std::nullopt},
    {"negatedHexOne", "-$1", -1},
    {"negatedHexAllOnes", "-$FFFFFFFF", 1},
    {"negatedHexPatternMin", "-$80000000", -2147483648LL},
    {"binary32Ones", "%" + std::string(32, '1'), -1},
    {"binary33Bits", "%1" + std::string(32, '0'), std::nullopt},
    {"octalMaxPattern", "&37777777777", -1},
    {"octalAbovePattern", "&40000000000", std::nullopt},
    {"hexDigitInDecimal", "1f", std::nullopt},
    {"prefixBeforeSign", "$-5", std::nullopt},
    {"signBeforePrefix", "+$10", 16},
    {"otherWhitespace", "\n42", std::nullopt},
    {"nonBreakingSpace",
     "\xC2\xA0"
     "42",
     std::nullopt},
    {"nulEndsText", std::string("42\0abc", 6), 42},
    {"nulFirst",
     std::string("\0"
                 "42",
                 3),
     std::nullopt},
    {"nulAfterSign",
     std::string("-\0"
                 "1",
                 3),
     std::nullopt},
    {"255Bytes", std::string(254, ' ') + "1", 1},
    {"256Bytes", std::string(255, ' ') + "1", std::nullopt},
    {"256BytesAfterNul", std::string("1\0", 2) + std::string(254, ' '), std::nullopt},
};

// The row names become test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, TstParseSearchValue, testing::ValuesIn(parseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TstParseSearchValueMessage, QuotesTheTextUnchanged)
{
    // The message has to repeat blanks, a NUL with what follows it, and an overlong text in full.
    // The literal is split after the NUL because "\01" would be read as a single octal escape.
    const std::string texts[] = {"12a", " 12 ", "",
                                 std::string("x\0"
                                             "1",
                                             3),
                                 std::string(300, '7')};
    for (const std::string &text : texts) {
        try {
            ParseSearchValue(text);
            // Reached only if the call above did not throw.
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), '"' + text + "\" is an invalid integer");
        }
    }
}

struct FormatCase
{
    std::int64_t value;
    const char *expected;
};

// Names each case by its text, not by the bytes of the case.
void PrintTo(const FormatCase &formatCase, std::ostream *out)
{
    *out << formatCase.expected;
}

class TstFormatValue : public testing::TestWithParam<FormatCase>
{
};

TEST_P(TstFormatValue, PlainSignedDecimal)
{
    EXPECT_EQ(FormatValue(GetParam().value), GetParam().expected);
    ValueText buffer;
    EXPECT_EQ(FormatValue(GetParam().value, buffer), GetParam().expected);
}

// The rows on both sides of ten million cover the change from seven digits to eight. The least
// 64-bit value has no positive counterpart, so formatting it by plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, TstFormatValue,
    testing::Values(FormatCase{0, "0"}, FormatCase{1, "1"}, FormatCase{-30000, "-30000"},
                    FormatCase{30000, "30000"}, FormatCase{100, "100"}, FormatCase{-7, "-7"},
                    FormatCase{10, "10"}, FormatCase{-99, "-99"}, FormatCase{9'999'999, "9999999"},
                    FormatCase{-9'999'999, "-9999999"}, FormatCase{10'000'000, "10000000"},
                    FormatCase{-10'000'000, "-10000000"},
                    FormatCase{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                    FormatCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}));

// Short texts and long ones are made in different ways: every length, either sign, at and
// around each power of ten.
TEST(TstFormatValue, AgreesWithTheStandardLibraryAroundEveryPowerOfTen)
{
    // One buffer serves all the values, so characters left over from a longer text would show up
    // in a shorter one after it.
    ValueText buffer;
    std::int64_t power = 1;
    // The last power tested is 10^17, with 18 digits. The final multiplication makes 10^18, which
    // still fits into 64 bits.
    for (int digits = 1; digits <= 18; ++digits, power *= 10) {
        // Around 1000 this gives 998, 999, 1000, 1001 and 2000, so both lengths meet at each step.
        for (const std::int64_t near : {power - 2, power - 1, power, power + 1, 2 * power}) {
            for (const std::int64_t value : {near, -near}) {
                ASSERT_EQ(FormatValue(value, buffer), std::to_string(value)) << value;
            }
        }
    }
}

} // namespace
