#include "platform/render/screen_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/font.h"

namespace orvane {
namespace {

// One cell 'A' at column 3, row 2: yellow on background 9 (bit 7 set).
TextCells OneCellScreen() {
    TextCells cells{};
    cells[2 * kScreenColumns + 3] = Cell{'A', 0x9E};
    return cells;
}

// The colour of each pixel of a cell, compared with its glyph.
void ExpectCell(const Framebuffer& fb, int column, int row, std::uint8_t ch, std::uint8_t text,
                std::uint8_t back) {
    const std::uint8_t* glyph = GlyphRows(16, ch);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = (glyph[y] & (0x80 >> x)) != 0;
            ASSERT_EQ(fb.At(column * 8 + x, row * 16 + y), on ? text : back)
                << "pixel " << x << "," << y << " of cell " << column << "," << row;
        }
    }
}

TEST(ScreenPicture, DrawsEachCellWithItsGlyphAndColours) {
    const Framebuffer fb = TextScreenPicture(OneCellScreen(), false);
    ASSERT_EQ(fb.Width(), 640);
    ASSERT_EQ(fb.Height(), 400);
    ExpectCell(fb, 3, 2, 'A', 14, 9);
    // Neighbours and the screen's last cell are default blanks: grey on black.
    ExpectCell(fb, 2, 2, ' ', 7, 0);
    ExpectCell(fb, 4, 2, ' ', 7, 0);
    ExpectCell(fb, 79, 24, ' ', 7, 0);
}

TEST(ScreenPicture, BitSevenIsBrightBackgroundOnlyWhileBlinkIsOff) {
    ExpectCell(TextScreenPicture(OneCellScreen(), false), 3, 2, 'A', 14, 9);
    ExpectCell(TextScreenPicture(OneCellScreen(), true), 3, 2, 'A', 14, 1);
}

TEST(ScreenPicture, VisibleCursorUnderlinesItsCellInTheTextColour) {
    const TextCells cells = OneCellScreen();
    const Framebuffer shown = TextScreenPicture(cells, false, ScreenCursor{3, 2, true});
    const Framebuffer plain = TextScreenPicture(cells, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t expected = y >= 14 ? 14 : plain.At(3 * 8 + x, 2 * 16 + y);
            ASSERT_EQ(shown.At(3 * 8 + x, 2 * 16 + y), expected) << x << "," << y;
        }
    }
    // A hidden cursor, or one off the screen, changes nothing.
    EXPECT_EQ(TextScreenPicture(cells, false, ScreenCursor{3, 2, false}).Pixels(), plain.Pixels());
    EXPECT_EQ(TextScreenPicture(cells, false, ScreenCursor{80, 25, true}).Pixels(), plain.Pixels());
}

}  // namespace
}  // namespace orvane
