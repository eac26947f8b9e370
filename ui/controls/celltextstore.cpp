// SPDX-License-Identifier: MIT
#include "ui/controls/celltextstore.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Moves the remaining cells into a new table laid out for the new column count. Long texts stay
// where they are in m_longTexts; only the slots that hold their indices are copied, and cells that
// fall away give their strings back.
void CellTextStore::resize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    // Widened before multiplying, so a large grid does not overflow int.
    std::vector<Slot> slots(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int row = 0; row < m_rowCount; ++row) {
        for (int col = 0; col < m_colCount; ++col) {
            Slot &old = m_slots[indexOf(col, row)];
            if (col < cols && row < rows) {
                // A plain copy is enough, as the old table is dropped below and each long text
                // keeps a single owner. Cell (1, 2) moves to 2 * 4 + 1 = 9 when there are 4
                // columns.
                slots[static_cast<std::size_t>(row) * cols + col] = old;
            } else {
                release(old);
            }
        }
    }
    m_slots = std::move(slots);
    m_colCount = cols;
    m_rowCount = rows;
}

void CellTextStore::setRarely(Slot &slot, std::string_view utf8)
{
    if (utf8.size() > InlineCapacity) {
        storeLong(slot, utf8);
        return;
    }
    // Must come before the bytes are overwritten, because they may hold the index of the string to
    // free.
    release(slot);
    CopyShort(slot.bytes.data(), utf8);
    slot.size = static_cast<std::uint8_t>(utf8.size());
}

std::string_view CellTextStore::text(int col, int row) const
{
    if (!contains(col, row)) {
        return {};
    }
    const Slot &slot = m_slots[indexOf(col, row)];
    if (slot.size == LongText) {
        return m_longTexts[longIndex(slot)];
    }
    return std::string_view(slot.bytes.data(), slot.size);
}

// Copied out bytewise because the char array has no alignment fit for a 32-bit read.
std::uint32_t CellTextStore::longIndex(const Slot &slot)
{
    std::uint32_t index = 0;
    std::memcpy(&index, slot.bytes.data(), sizeof index);
    return index;
}

void CellTextStore::storeLong(Slot &slot, std::string_view utf8)
{
    // A cell that already has a long text keeps its index and refills the same string.
    if (slot.size == LongText) {
        m_longTexts[longIndex(slot)].assign(utf8);
        return;
    }
    std::uint32_t index = 0;
    if (m_freeLongTexts.empty()) {
        index = static_cast<std::uint32_t>(m_longTexts.size());
        m_longTexts.emplace_back(utf8);
    } else {
        index = m_freeLongTexts.back();
        m_freeLongTexts.pop_back();
        m_longTexts[index].assign(utf8);
    }
    std::memcpy(slot.bytes.data(), &index, sizeof index);
    slot.size = LongText;
}

void CellTextStore::release(Slot &slot)
{
    if (slot.size != LongText) {
        return;
    }
    const std::uint32_t index = longIndex(slot);
    // Swapping with a temporary frees the memory, which clear() would keep as capacity. The empty
    // string stays in place so that the other indices remain valid.
    std::string().swap(m_longTexts[index]);
    m_freeLongTexts.push_back(index);
    slot.size = 0;
}
