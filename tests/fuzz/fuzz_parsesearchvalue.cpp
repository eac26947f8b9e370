// SPDX-License-Identifier: MIT
// Differential fuzz target: each input goes through ParseSearchValue and through a reference
// reader that walks the text one character at a time. A different value, a failure on one side
// only, or a different error message aborts with the input printed.
#include "core/econverterror.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t LongestText = 255;
constexpr std::int64_t TwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t TwoTo32 = std::int64_t{1} << 32;
// Above every acceptable magnitude, and small enough that one more digit of any base still
// fits: the magnitude sticks here instead of overflowing on long texts.
constexpr std::int64_t Saturated = std::int64_t{1} << 40;

enum class State { Blanks, AfterSign, AfterZero, AfterPrefix, Digits };

struct Reading
{
    State state = State::Blanks;
    bool negative = false;
    int base = 10;
    std::int64_t magnitude = 0;
};

std::optional<int> digitOf(char c, int base)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const auto position = digits.substr(0, static_cast<std::size_t>(base)).find(upper);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(position);
}

bool takeDigit(Reading &reading, char c)
{
    const auto digit = digitOf(c, reading.base);
    if (!digit) {
        return false;
    }
    reading.magnitude = std::min(reading.magnitude * reading.base + *digit, Saturated);
    reading.state = State::Digits;
    return true;
}

// A number's first character after the blanks and the sign. A "0" may still turn out to be
// the start of "0x", so it gets a state of its own.
bool takeStart(Reading &reading, char c)
{
    switch (c) {
    case '0':
        reading.state = State::AfterZero;
        return true;
    case '$':
    case 'x':
    case 'X':
        reading.base = 16;
        break;
    case '%':
        reading.base = 2;
        break;
    case '&':
        reading.base = 8;
        break;
    default:
        return takeDigit(reading, c);
    }
    reading.state = State::AfterPrefix;
    return true;
}

bool take(Reading &reading, char c)
{
    switch (reading.state) {
    case State::Blanks:
        if (c == ' ' || c == '\t') {
            return true;
        }
        if (c == '+' || c == '-') {
            reading.negative = c == '-';
            reading.state = State::AfterSign;
            return true;
        }
        return takeStart(reading, c);
    case State::AfterSign:
        return takeStart(reading, c);
    case State::AfterZero:
        if (c == 'x' || c == 'X') {
            reading.base = 16;
            reading.state = State::AfterPrefix;
            return true;
        }
        return takeDigit(reading, c);
    case State::AfterPrefix:
    case State::Digits:
        return takeDigit(reading, c);
    }
    return false;
}

std::optional<std::int64_t> inRange(const Reading &reading)
{
    if (reading.base == 10) {
        const std::int64_t value = reading.negative ? -reading.magnitude : reading.magnitude;
        if (value < -TwoTo31 || value >= TwoTo31) {
            return std::nullopt;
        }
        return value;
    }
    if (reading.magnitude >= TwoTo32) {
        return std::nullopt;
    }
    std::int64_t value =
        reading.magnitude >= TwoTo31 ? reading.magnitude - TwoTo32 : reading.magnitude;
    if (reading.negative) {
        value = -value;
    }
    // Only minus the least 32-bit value leaves the range, and wraps back onto itself.
    if (value >= TwoTo31) {
        value -= TwoTo32;
    }
    return value;
}

std::optional<std::int64_t> referenceValue(std::string_view text)
{
    if (text.size() > LongestText) {
        return std::nullopt;
    }
    Reading reading;
    for (const char c : text) {
        if (c == '\0') {
            break;
        }
        if (!take(reading, c)) {
            return std::nullopt;
        }
    }
    if (reading.state != State::AfterZero && reading.state != State::Digits) {
        return std::nullopt;
    }
    return inRange(reading);
}

struct Outcome
{
    std::optional<std::int64_t> value;
    std::string message; // empty when the text was read

    bool operator==(const Outcome &) const = default;
};

Outcome expectedOutcome(std::string_view text)
{
    const auto value = referenceValue(text);
    if (value) {
        return {value, {}};
    }
    return {std::nullopt, "\"" + std::string(text) + "\" is an invalid integer"};
}

Outcome actualOutcome(std::string_view text)
{
    try {
        return {ParseSearchValue(text), {}};
    } catch (const EConvertError &error) {
        return {std::nullopt, error.message()};
    }
}

std::string escaped(std::string_view bytes)
{
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            escaped += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        }
    }
    return escaped;
}

void print(const char *side, const Outcome &outcome)
{
    if (outcome.value) {
        std::fprintf(stderr, "%s: value %lld\n", side, static_cast<long long>(*outcome.value));
    } else {
        std::fprintf(stderr, "%s: error \"%s\"\n", side, escaped(outcome.message).c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const Outcome expected = expectedOutcome(text);
    const Outcome actual = actualOutcome(text);
    if (actual != expected) {
        std::fprintf(stderr, "ParseSearchValue disagrees on \"%s\" (%zu bytes)\n",
                     escaped(text).c_str(), size);
        print("expected", expected);
        print("actual", actual);
        std::abort();
    }
    return 0;
}
