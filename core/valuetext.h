// SPDX-License-Identifier: MIT
#pragma once

// The fast path of the number formatting, inline for callers that format tens of thousands of
// values at a time (the window's refill of its grid: 60000 texts, where a call would cost about
// as much as the formatting).

#include "core/numbertext.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// FormatValue's text written into the caller's buffer, which the caller copies: a string of its
// own for each would be work thrown away.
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
