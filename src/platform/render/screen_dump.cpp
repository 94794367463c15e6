#include "platform/render/screen_dump.h"

#include <array>

#include "platform/cp437.h"
#include "platform/palette.h"

namespace orvane {

namespace {

void AppendCell(std::string& out, const Cell& cell) { AppendUtf8(out, Cp437ToUnicode(cell.ch)); }

std::string Sgr(std::uint8_t attr, bool blink, bool underline) {
    const CellColours c = ColoursOfAttr(attr, blink);
    std::string s = "\x1b[0;";
    s += std::to_string((c.text & 0x08 ? 90 : 30) + kAnsiOfPc[c.text & 0x07]);
    s += ';';
    s += std::to_string((c.back & 0x08 ? 100 : 40) + kAnsiOfPc[c.back & 0x07]);
    if (c.blinking) s += ";5";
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
