// SPDX-License-Identifier: MIT
#pragma once

// The value set: 30000 numbers, the answer of the last search and the generator
// that fills them. Everything is module-level, one instance for the whole run.
//
// The window seeds the generator once when it is created, then clears, fills and
// searches the values as the user clicks; it reads ValueArray back entry by entry to
// show it, and Exist to show the answer. Nothing here knows about the window.

#include "core/valuearray.h"

#include <cstdint>

constexpr std::int16_t Size = 30000;

extern OneBasedArray<Size> ValueArray;
extern std::int64_t SearchCondition;
extern bool Exist;

// Seeds from the system's millisecond tick count.
void SeedGenerator();
void seedGeneratorWith(std::uint32_t seed);

void ClearValues();
// Per entry a magnitude draw below 30001, then a sign draw below 2.
void FillRandomValues();
// Scans in ascending order, stops at the first match; stores the argument and the answer.
bool CheckExistence(std::int64_t value);
