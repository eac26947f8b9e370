// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Plain signed decimal: "-" for negatives, no plus sign, no leading zeros, no grouping.
std::string FormatValue(std::int64_t value);

// Room for the text of any 64-bit value, the least one included.
using ValueText = std::array<char, 20>;

namespace NumberText {

// "00" to "99", each as its two bytes lie in a little-endian word.
constexpr std::array<std::uint16_t, 100> DigitPairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (unsigned n = 0; n < pairs.size(); ++n) {
        pairs[n] = static_cast<std::uint16_t>(('0' + n / 10) | ('0' + n % 10) << 8);
    }
    return pairs;
}();

// Texts of up to 8 bytes: a sign and 7 digits.
constexpr std::uint64_t ShortMagnitudeLimit = 10'000'000;

} // namespace NumberText

// The same text written into the caller's buffer: the grid takes 60000 of them at a time,
// and copies each, so a string of its own for each would be work thrown away. Inline, as a
// call would cost about as much as the formatting.
// A short text is assembled in a register and stored in one piece: the grid reads it back in
// wider pieces than single bytes, which the processor can only serve from one single store
// without waiting for it to reach the cache.
inline std::string_view FormatValue(std::int64_t value, ValueText &buffer)
{
    using namespace NumberText;
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (std::endian::native != std::endian::little || magnitude >= ShortMagnitudeLimit) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string_view(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    }
    // Built from the last digit on, each new piece shifting the ones before it to the right.
    auto rest = static_cast<std::uint32_t>(magnitude);
    std::uint64_t text = 0;
    std::size_t length = 0;
    for (; rest >= 100; rest /= 100, length += 2) {
        text = text << 16 | DigitPairs[rest % 100];
    }
    if (rest >= 10) {
        text = text << 16 | DigitPairs[rest];
        length += 2;
    } else {
        text = text << 8 | ('0' + rest);
        length += 1;
    }
    if (value < 0) {
        text = text << 8 | '-';
        length += 1;
    }
    std::memcpy(buffer.data(), &text, sizeof text);
    return std::string_view(buffer.data(), length);
}

// Reads a 32-bit integer the way the search box accepts it: leading blanks and tabs,
// one sign, an optional base prefix ($ 0x 0X x X for 16, % for 2, & for 8) and digits
// up to the end. Texts over 255 bytes, or anything else, throw EConvertError.
std::int64_t ParseSearchValue(std::string_view text);
