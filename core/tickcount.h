// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Milliseconds since the system started, cut to the low 32 bits.
std::uint32_t tickCount32();
