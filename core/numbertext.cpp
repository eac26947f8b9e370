// SPDX-License-Identifier: MIT
#include "core/numbertext.h"

#include "core/econverterror.h"
#include "core/valuetext.h"

#include <optional>

namespace {

// Reads search texts into 32-bit values and formats values as text. ParseSearchValue lets
// splitNumber peel off blanks, sign and base prefix, then passes the digits to decimalValue or
// patternValue, which both accumulate them in magnitudeOf under their own limit. The helpers
// report failure as an empty optional; ParseSearchValue alone turns that into an EConvertError.
constexpr std::uint64_t Max32BitPattern = 0xFFFFFFFFu;
constexpr std::uint64_t MaxDecimalMagnitude = 2147483648u;

struct Number
{
    bool negative = false;
    unsigned base = 10;
    std::string_view digits;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::optional<unsigned> digitValue(char c, unsigned base)
{
    // Starting at base makes a character that is no digit fail the check below, just as '8' does
    // in base 8.
    unsigned value = base;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a') + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    }
    if (value >= base) {
        return std::nullopt;
    }
    return value;
}

unsigned takeBasePrefix(std::string_view &rest)
{
    // Tested before the single characters: "0x1F" would otherwise count as decimal and fail at the
    // x.
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        rest.remove_prefix(2);
        return 16;
    }
    if (rest.empty()) {
        return 10;
    }
    switch (rest.front()) {
    case '$':
    case 'x':
    case 'X':
        rest.remove_prefix(1);
        return 16;
    case '%':
        rest.remove_prefix(1);
        return 2;
    case '&':
        rest.remove_prefix(1);
        return 8;
    default:
        return 10;
    }
}

std::optional<Number> splitNumber(std::string_view text)
{
    // Measured before the cut at the NUL, so bytes behind a NUL count towards the limit too.
    if (text.size() > LongestSearchText) {
        return std::nullopt;
    }
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    Number number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    number.base = takeBasePrefix(text);
    number.digits = text;
    // A lone sign or prefix, such as "-" or "$", ends here.
    if (number.digits.empty()) {
        return std::nullopt;
    }
    return number;
}

// Stops as soon as the magnitude passes the largest acceptable one, so that no
// number of digits can overflow.
std::optional<std::uint64_t> magnitudeOf(const Number &number, std::uint64_t largest)
{
    std::uint64_t magnitude = 0;
    for (char c : number.digits) {
        const auto digit = digitValue(c, number.base);
        if (!digit) {
            return std::nullopt;
        }
        // The old magnitude is at most largest, below 2^32, and the base at most 16, so this fits
        // easily in 64 bits.
        magnitude = magnitude * number.base + *digit;
        if (magnitude > largest) {
            return std::nullopt;
        }
    }
    return magnitude;
}

std::optional<std::int64_t> decimalValue(const Number &number)
{
    const auto magnitude = magnitudeOf(number, MaxDecimalMagnitude);
    // 2147483648 is valid only with a minus sign, as the least 32-bit integer.
    if (!magnitude || (!number.negative && *magnitude == MaxDecimalMagnitude)) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return number.negative ? -value : value;
}

// Other bases give a 32-bit pattern, negated with wrap-around and then sign-extended.
std::optional<std::int64_t> patternValue(const Number &number)
{
    const auto magnitude = magnitudeOf(number, Max32BitPattern);
    if (!magnitude) {
        return std::nullopt;
    }
    auto pattern = static_cast<std::uint32_t>(*magnitude);
    if (number.negative) {
        // "-$1" becomes 0xFFFFFFFF, which the signed cast below reads as -1; "$FFFFFFFF" gives -1
        // as well.
        pattern = 0u - pattern;
    }
    return static_cast<std::int32_t>(pattern);
}

} // namespace

std::string FormatValue(std::int64_t value)
{
    ValueText buffer;
    return std::string(FormatValue(value, buffer));
}

std::int64_t ParseSearchValue(std::string_view text)
{
    const auto number = splitNumber(text);
    std::optional<std::int64_t> value;
    if (number) {
        value = number->base == 10 ? decimalValue(*number) : patternValue(*number);
    }
    if (!value) {
        // splitNumber trimmed its own copy, so the message quotes the whole input.
        throw EConvertError::invalidInteger(text);
    }
    return *value;
}
