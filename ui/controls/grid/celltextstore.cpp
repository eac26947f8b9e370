// SPDX-License-Identifier: MIT
#include "ui/controls/grid/celltextstore.h"

#include <algorithm>
#include <utility>

// Moves cell texts between the inline slots and the map of long strings, carries them through a
// change of the grid's size, and reads them back. A slot marked LongText must have an entry in
// m_longTexts under its own index. That index depends on the column count, so a resize has to move
// slots and long strings together.
void CellTextStore::resize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    std::vector<Slot> resized(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    std::unordered_map<std::size_t, std::string> longTexts;
    for (int row = 0; row < std::min(rows, m_rowCount); ++row) {
        for (int col = 0; col < std::min(cols, m_colCount); ++col) {
            const std::size_t from = indexOf(col, row);
            // From 3 columns to 5, cell (1, 2) moves from index 7 to 11.
            const std::size_t to = static_cast<std::size_t>(row) * cols + col;
            resized[to] = m_slots[from];
            if (resized[to].size == LongText) {
                longTexts[to] = std::move(m_longTexts[from]);
            }
        }
    }
    m_slots = std::move(resized);
    m_longTexts = std::move(longTexts);
    // indexOf needs the old column count during the loop, so the counts change last.
    m_colCount = cols;
    m_rowCount = rows;
}

void CellTextStore::setOutOfLine(std::size_t index, std::string_view utf8)
{
    Slot &slot = m_slots[index];
    if (utf8.size() > InlineCapacity) {
        m_longTexts[index].assign(utf8);
        slot.size = LongText;
        return;
    }
    m_longTexts.erase(index);
    copyShort(slot.bytes.data(), utf8);
    slot.size = static_cast<std::uint8_t>(utf8.size());
}

std::string_view CellTextStore::text(int col, int row) const
{
    if (!contains(col, row)) {
        return {};
    }
    const std::size_t index = indexOf(col, row);
    const Slot &slot = m_slots[index];
    if (slot.size == LongText) {
        return m_longTexts.at(index);
    }
    return std::string_view(slot.bytes.data(), slot.size);
}
