#include "platform/render/screen_picture.h"

#include <cstdint>

#include "platform/font.h"

namespace orvane {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

void DrawCell(Framebuffer& fb, int column, int row, Cell cell, bool blink) {
    const CellColours colours = ColoursOfAttr(cell.attr, blink);
    const auto text = static_cast<std::uint8_t>(colours.text);
    const auto back = static_cast<std::uint8_t>(colours.back);
    const std::uint8_t* glyph = GlyphRows(kCellHeight, cell.ch);
    const int x0 = column * kCellWidth;
    const int y0 = row * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const bool on = (glyph[y] & (0x80 >> x)) != 0;
            fb.Set(x0 + x, y0 + y, on ? text : back);
        }
    }
}

}  // namespace

Framebuffer TextScreenPicture(const TextCells& cells, bool blink, std::optional<ScreenCursor> cursor) {
    Framebuffer fb(kScreenPictureWidth, kScreenPictureHeight);
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            DrawCell(fb, column, row, cells[static_cast<std::size_t>(row) * kScreenColumns + column], blink);
        }
    }
    if (cursor && cursor->visible && cursor->column >= 0 && cursor->column < kScreenColumns &&
        cursor->row >= 0 && cursor->row < kScreenRows) {
        const Cell under = cells[static_cast<std::size_t>(cursor->row) * kScreenColumns + cursor->column];
        const int x0 = cursor->column * kCellWidth;
        for (int y = kCellHeight - 2; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                fb.Set(x0 + x, cursor->row * kCellHeight + y,
                       static_cast<std::uint8_t>(ColoursOfAttr(under.attr, blink).text));
            }
        }
    }
    return fb;
}

}  // namespace orvane
