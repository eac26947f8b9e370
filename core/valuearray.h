// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// The values are numbered from 1, as the user sees them in the grid; the
// first entry has index 1 and the last index Count.
template <int Count> class OneBasedArray
{
  public:
    std::int64_t &operator[](int index) { return m_entries[static_cast<std::size_t>(index - 1)]; }
    std::int64_t operator[](int index) const
    {
        return m_entries[static_cast<std::size_t>(index - 1)];
    }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

  private:
    std::array<std::int64_t, Count> m_entries{};
};
