// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Copies of the cell texts of a grid, in UTF-8. Short texts, which is nearly all of them, live in
// an 8-byte record per cell (the grid's numbers take at most 6 bytes); only longer ones take a
// string of their own.
class CellTextStore
{
  public:
    int colCount() const { return m_colCount; }
    int rowCount() const { return m_rowCount; }

    // Texts of cells that remain are kept; new cells are empty.
    void resize(int cols, int rows);
    // Out of range writes are ignored and reads give an empty text. Inline, as a grid's refill
    // makes tens of thousands of these in a row.
    void set(int col, int row, std::string_view utf8)
    {
        if (!contains(col, row)) {
            return;
        }
        const std::size_t index = indexOf(col, row);
        Slot &slot = m_slots[index];
        if (utf8.size() > InlineCapacity || slot.size == LongText) {
            setOutOfLine(index, utf8);
            return;
        }
        copyShort(slot.bytes.data(), utf8);
        slot.size = static_cast<std::uint8_t>(utf8.size());
    }
    // Valid until the cell changes or the store is resized.
    std::string_view text(int col, int row) const;

  private:
    static constexpr std::size_t InlineCapacity = 7;
    static constexpr std::uint8_t LongText = 0xff;

    struct Slot
    {
        // Bytes held inline, or LongText: then the text is in m_longTexts.
        std::uint8_t size = 0;
        std::array<char, InlineCapacity> bytes{};
    };

    bool contains(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < m_colCount && row < m_rowCount;
    }
    std::size_t indexOf(int col, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_colCount) +
               static_cast<std::size_t>(col);
    }
    // At most InlineCapacity bytes, by two fixed-size copies that may overlap: a call to
    // memcpy for a handful of bytes would cost more than the copy.
    static void copyShort(char *to, std::string_view from)
    {
        const std::size_t size = from.size();
        if (size >= 4) {
            std::memcpy(to, from.data(), 4);
            std::memcpy(to + size - 4, from.data() + size - 4, 4);
        } else if (size >= 2) {
            std::memcpy(to, from.data(), 2);
            std::memcpy(to + size - 2, from.data() + size - 2, 2);
        } else if (size == 1) {
            to[0] = from[0];
        }
    }
    // A long text, or a short one in place of a long one.
    void setOutOfLine(std::size_t index, std::string_view utf8);

    int m_colCount = 0;
    int m_rowCount = 0;
    std::vector<Slot> m_slots;
    // By the index of their cell.
    std::unordered_map<std::size_t, std::string> m_longTexts;
};
