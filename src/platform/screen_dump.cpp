#include "platform/screen_dump.h"

#include <array>

#include "platform/cp437.h"

namespace orvane {

namespace {

void AppendCell(std::string& out, const Cell& cell) { AppendUtf8(out, Cp437ToUnicode(cell.ch)); }

// ANSI colour numbers of the PC's eight base colours (PC order: black, blue,
// green, cyan, red, magenta, brown, light grey).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(std::uint8_t attr, bool blink, bool underline) {
    const int text = attr & 0x0F;
    const int back = (attr >> 4) & 0x07;
    const bool bit7 = (attr & 0x80) != 0;
    std::string s = "\x1b[0;";
    s += std::to_string((text & 0x08 ? 90 : 30) + kAnsiOfPc[text & 0x07]);
    s += ';';
    s += std::to_string((bit7 && !blink ? 100 : 40) + kAnsiOfPc[back]);
    if (bit7 && blink) s += ";5";
    if (underline) s += ";4";
    s += 'm';
    return s;
}

}  // namespace

std::string ScreenText(const TextCells& cells) {
    std::string out;
    out.reserve(kScreenCells + kScreenRows);
    for (int row = 0; row < kScreenRows; ++row) {
        const Cell* line = &cells[static_cast<std::size_t>(row) * kScreenColumns];
        int length = kScreenColumns;
        while (length > 0 && Cp437ToUnicode(line[length - 1].ch) == U' ') --length;
        for (int col = 0; col < length; ++col) AppendCell(out, line[col]);
        out += '\n';
    }
    return out;
}

std::string ScreenAnsi(const TextCells& cells, bool blink, std::optional<ScreenCursor> cursor) {
    std::string out;
    out.reserve(kScreenCells * 4);
    for (int row = 0; row < kScreenRows; ++row) {
        std::string current;
        for (int col = 0; col < kScreenColumns; ++col) {
            const Cell& cell = cells[static_cast<std::size_t>(row) * kScreenColumns + col];
            const bool underline = cursor && cursor->visible && cursor->row == row &&
                                   cursor->column == col;
            std::string sgr = Sgr(cell.attr, blink, underline);
            if (sgr != current) {
                out += sgr;
                current = std::move(sgr);
            }
            AppendCell(out, cell);
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace orvane
