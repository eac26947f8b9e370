#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// Plain signed decimal: "-" for negatives, no plus sign, no leading zeros, no grouping.
std::string FormatValue(std::int64_t value);

// Room for the text of any 64-bit value, the least one included.
using ValueText = std::array<char, 20>;
// The same text written into the caller's buffer: the grid takes 60000 of them at a time,
// and copies each, so a string of its own for each would be work thrown away. Inline, as a
// call would cost about as much as the formatting.
inline std::string_view FormatValue(std::int64_t value, ValueText &buffer)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

// Reads a 32-bit integer the way the search box accepts it: leading blanks and tabs,
// one sign, an optional base prefix ($ 0x 0X x X for 16, % for 2, & for 8) and digits
// up to the end. Texts over 255 bytes, or anything else, throw EConvertError.
std::int64_t ParseSearchValue(std::string_view text);
