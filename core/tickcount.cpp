// SPDX-License-Identifier: MIT
#include "core/tickcount.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <time.h>
#else
#include <ctime>
#endif

std::uint32_t tickCount32()
{
#if defined(_WIN32)
    return static_cast<std::uint32_t>(GetTickCount());
#else
#if defined(__APPLE__)
    constexpr clockid_t sinceBoot = CLOCK_MONOTONIC_RAW;
#else
    // Unlike CLOCK_MONOTONIC this one keeps counting while the machine sleeps,
    // as the Windows tick count does.
    constexpr clockid_t sinceBoot = CLOCK_BOOTTIME;
#endif
    timespec now{};
    clock_gettime(sinceBoot, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
#endif
}
