#pragma once

#include <array>
#include <cstdint>

namespace orvane {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;

// One cell of the PC text screen: a code-page-437 character and an attribute
// (bits 0-3 text colour, bits 4-6 background, bit 7 blink or bright background).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

inline constexpr std::uint8_t MakeAttr(int text, int back) {
    return static_cast<std::uint8_t>(((back & 0x0F) << 4) | (text & 0x0F));
}

// The colours an attribute shows. `blink`: bit 7 blinks (true), leaving the
// background its low three bits, or selects a bright background (false).
struct CellColours {
    int text = 7;
    int back = 0;
    bool blinking = false;
};

inline constexpr CellColours ColoursOfAttr(std::uint8_t attr, bool blink) {
    const bool bit7 = (attr & 0x80) != 0;
    return CellColours{attr & 0x0F, blink ? (attr >> 4) & 0x07 : (attr >> 4) & 0x0F, blink && bit7};
}

// The whole 80x25 screen, row-major: cell (column, row) is at row * 80 + column.
using TextCells = std::array<Cell, kScreenCells>;

// The hardware cursor as the screen shows it: 0-based screen position.
struct ScreenCursor {
    int column = 0;
    int row = 0;
    bool visible = false;
    bool operator==(const ScreenCursor&) const = default;
};

}  // namespace orvane
