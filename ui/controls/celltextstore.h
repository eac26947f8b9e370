#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Copies of the cell texts of a grid, in UTF-8. Short texts, which is nearly all of them, live in
// a 16-byte record per cell; only longer ones take a string of their own.
class CellTextStore
{
  public:
    int colCount() const { return m_colCount; }
    int rowCount() const { return m_rowCount; }

    // Texts of cells that remain are kept; new cells are empty.
    void resize(int cols, int rows);
    // Out of range writes are ignored and reads give an empty text.
    void set(int col, int row, std::string_view utf8);
    // Valid until the cell changes or the store is resized.
    std::string_view text(int col, int row) const;

  private:
    static constexpr std::size_t InlineCapacity = 15;
    static constexpr std::uint8_t LongText = 0xff;

    struct Slot
    {
        // Bytes held inline, or LongText: then the bytes hold an index into m_longTexts.
        std::uint8_t size = 0;
        std::array<char, InlineCapacity> bytes{};
    };

    bool contains(int col, int row) const;
    std::size_t indexOf(int col, int row) const;
    static std::uint32_t longIndex(const Slot &slot);
    void storeLong(Slot &slot, std::string_view utf8);
    void release(Slot &slot);

    int m_colCount = 0;
    int m_rowCount = 0;
    std::vector<Slot> m_slots;
    std::vector<std::string> m_longTexts;
    std::vector<std::uint32_t> m_freeLongTexts;
};
