// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Plain signed decimal: "-" for negatives, no plus sign, no leading zeros, no grouping.
std::string FormatValue(std::int64_t value);

// Reads a 32-bit integer the way the search box accepts it: leading blanks and tabs,
// one sign, an optional base prefix ($ 0x 0X x X for 16, % for 2, & for 8) and digits
// up to the end. Texts over 255 bytes, or anything else, throw EConvertError.
std::int64_t ParseSearchValue(std::string_view text);
