// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Plain signed decimal: "-" for negatives, no plus sign, no leading zeros, no grouping.
std::string FormatValue(std::int64_t value);

// The longest text, in bytes, that can be a search value.
constexpr std::size_t LongestSearchText = 255;

// Reads a 32-bit integer the way the search box accepts it: leading blanks and tabs,
// one sign, an optional base prefix ($ 0x 0X x X for 16, % for 2, & for 8) and digits
// up to the end. Texts over LongestSearchText bytes, or anything else, throw EConvertError.
std::int64_t ParseSearchValue(std::string_view text);
