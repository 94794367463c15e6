#include "platform/render/text_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/graphics.h"

namespace orvane {
namespace {

// A 640x480 screen with 16-pixel text cells: in 80x25 terminal cells one
// cell is 8x19.2 pixels, one braille dot 4x4.8.
Graphics Screen() {
    Graphics g;
    g.Reset(640, 480, 16);
    return g;
}

std::u32string RowText(const TextGraph& t, int row, int from, int length) {
    std::u32string s;
    for (int c = from; c < from + length; ++c) s += t.At(c, row).glyph;
    return s;
}

// Braille: dots 1-2-3 down the left, 4-5-6 down the right, 7 and 8 below.
TEST(TextGraph, OneLineLightsTheBrailleDotsOverItsPixels) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int column, row;   // a cell the line crosses
        char32_t glyph;    // what that cell shows
    } cases[] = {
        {"across, third dot row", 0, 240, 639, 240, 40, 12, U'\u2824'},   // dots 3 and 6
        {"across, top dot row", 0, 0, 639, 0, 7, 0, U'\u2809'},           // dots 1 and 4
        {"down, right dot column", 4, 0, 4, 479, 0, 10, U'\u28B8'},      // dots 4, 5, 6, 8
        {"down, left dot column", 633, 0, 633, 479, 79, 24, U'\u2847'},   // dots 1, 2, 3, 7
    };
    for (const auto& c : cases) {
        Graphics g = Screen();
        g.Line(c.x1, c.y1, c.x2, c.y2, 12);
        const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille);
        EXPECT_EQ(t.At(c.column, c.row).glyph, c.glyph) << c.name;
        EXPECT_EQ(t.At(c.column, c.row).colour, 12) << c.name;
        EXPECT_FALSE(t.At(c.column, c.row).label) << c.name;
        int lit = 0;
        for (const TextGraphCell& cell : t.cells) lit += cell.glyph != U' ';
        EXPECT_EQ(lit, c.y1 == c.y2 ? 80 : 25) << c.name << ": one cell a column or a row, no more";
    }
}

// A one-pixel line keeps its dots at any size, also where the cells are
// finer than the pixels.
TEST(TextGraph, ALineHasNoGapsWhenTheCellsAreFinerThanThePixels) {
    Graphics g = Screen();
    g.Line(0, 100, 639, 100, 14);
    const TextGraph t = RenderTextGraph(g.Pixels(), 400, 300, DotGlyphs::Braille);
    const int row = 100 * 300 / 480;
    for (int c = 0; c < 400; ++c) ASSERT_NE(t.At(c, row).glyph, U' ') << "column " << c;
}

TEST(TextGraph, OneTextIsWrittenAsTextInItsColourWhereItWasDrawn) {
    Graphics g = Screen();
    g.SetTextColour(14);
    g.SetTextCursor(30, 75);  // the last text row, x 592 to 639
    g.WriteText("  20k ");  // "20k" at x 608 to 631
    // Drawn over by a line afterwards: the label still shows whole.
    g.Line(0, 470, 639, 470, 7);
    for (auto [columns, rows] : {std::pair{80, 25}, std::pair{200, 60}}) {
        const TextGraph t = RenderTextGraph(g.Pixels(), columns, rows, DotGlyphs::Braille);
        // Its middle (x 620) is at the middle of its cells, in the bottom row.
        const int middle = 620 * columns / 640;
        EXPECT_EQ(RowText(t, rows - 1, middle - 1, 3), U"20k") << columns;
        for (int c = middle - 1; c <= middle + 1; ++c) {
            EXPECT_TRUE(t.At(c, rows - 1).label);
            EXPECT_EQ(t.At(c, rows - 1).colour, 14);
        }
        // The blanks at its ends are not part of it: at 80x25, where the line
        // shares its row, the line shows there.
        EXPECT_FALSE(t.At(middle - 3, rows - 1).label);
        if (rows == 25) {
            EXPECT_NE(t.At(middle - 3, rows - 1).glyph, U' ');
        }
    }
}

// Texts on neighbouring text rows share a terminal row at 80x25; the later
// one moves to the nearest free row instead of covering the first.
TEST(TextGraph, TextsThatWouldCoverEachOtherAreBothKept) {
    Graphics g = Screen();
    g.SetTextColour(7);
    g.SetTextCursor(27, 3);
    g.WriteText(" -18");
    g.SetTextCursor(28, 3);
    g.WriteText("ABCDEF");
    const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille);
    int found18 = -1, foundAbc = -1;
    for (int r = 0; r < 25; ++r) {
        if (RowText(t, r, 3, 3) == U"-18") found18 = r;
        if (RowText(t, r, 2, 6) == U"ABCDEF") foundAbc = r;
    }
    EXPECT_GE(found18, 21);
    EXPECT_LE(found18, 23);
    EXPECT_GE(foundAbc, 21);
    EXPECT_LE(foundAbc, 23);
    EXPECT_NE(found18, foundAbc);
}

// Only what the clip rectangle let show: a text wholly outside it is not
// shown, one cut by it keeps the characters that showed.
TEST(TextGraph, ClippedTextShowsOnlyWhatThePixelsShow) {
    Graphics g = Screen();
    g.SetTextColour(15);
    g.SetClipRect(0, 0, 639, 100);
    g.SetTextCursor(20, 10);
    g.WriteText("HIDDEN");
    g.SetClipRect(0, 0, 100, 479);
    g.SetTextCursor(2, 10);  // x 72 to 119; columns 10 to 12 show (to x 95) and 13 in part
    g.WriteText("CUTOFF");
    const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille);
    for (const TextGraphCell& cell : t.cells) EXPECT_NE(cell.glyph, U'H');
    EXPECT_EQ(RowText(t, 1, 9, 6), U"CUTO  ");
}

// The cell takes the colour of its lines drawn last and shows their dots:
// a curve over the grid, the later of two curves.
TEST(TextGraph, SharedCellTakesTheLineDrawnLast) {
    struct Case {
        const char* name;
        std::uint8_t first, second;
    } cases[] = {{"grid, then curve", 7, 11}, {"curve, then grid", 11, 7}, {"two curves", 12, 13}};
    for (const auto& c : cases) {
        Graphics g = Screen();
        g.Line(0, 240, 639, 240, c.first);   // dots 3 and 6 of row 12
        g.Line(0, 246, 639, 246, c.second);  // dots 7 and 8 of row 12
        const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille);
        EXPECT_EQ(t.At(40, 12).colour, c.second) << c.name;
        EXPECT_EQ(t.At(40, 12).glyph, U'\u28C0') << c.name;  // dots 7 and 8 only
    }
}

TEST(TextGraph, FallbacksDrawStrokesAndKeepTheLabelsText) {
    Graphics g = Screen();
    g.Line(0, 1, 639, 1, 10);       // top dot row of row 0
    g.Line(0, 478, 639, 478, 10);   // bottom dot row of row 24
    g.Line(636, 0, 636, 479, 10);   // right half of column 79
    g.Line(100, 100, 300, 300, 10); // down to the right
    g.SetTextColour(7);
    g.SetTextCursor(15, 40);
    g.WriteText("0 db\xF8");
    struct Case {
        DotGlyphs glyphs;
        char32_t top, bottom, right, degree;
    } cases[] = {
        {DotGlyphs::HalfBlocks, U'\u2580', U'\u2584', U'\u2590', U'\u00B0'},
        {DotGlyphs::Ascii, U'\'', U'_', U'|', U'o'},
    };
    for (const auto& c : cases) {
        const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, c.glyphs);
        EXPECT_EQ(t.At(40, 0).glyph, c.top);
        EXPECT_EQ(t.At(40, 24).glyph, c.bottom);
        EXPECT_EQ(t.At(79, 12).glyph, c.right);
        EXPECT_EQ(RowText(t, 12, 39, 4), U"0 db");
        EXPECT_EQ(t.At(43, 12).glyph, c.degree);
    }
    const TextGraph ascii = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Ascii);
    EXPECT_EQ(ascii.At(13, 5).glyph, U'\\');
}

TEST(TextGraph, BytesMoveOverBlanksAndChangeThePenOnlyWithTheColour) {
    Graphics g = Screen();
    g.Line(0, 240, 79, 240, 12);     // cells 0-9 of row 12
    g.Line(400, 240, 439, 240, 12);  // cells 50-54
    g.Line(440, 240, 479, 240, 9);   // cells 55-59
    const TextPens pens = {"<0>", "<1>", "<2>",  "<3>",  "<4>",  "<5>",  "<6>",  "<7>",
                           "<8>", "<9>", "<10>", "<11>", "<12>", "<13>", "<14>", "<15>"};
    const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Ascii);
    const std::string out = TextGraphBytes(t, 5, 2, pens, "<end>", false);
    EXPECT_EQ(out, "\x1b[15;6H<12>----------\x1b[15;56H-----<9>-----<end>");
    const std::string braille = TextGraphBytes(RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille),
                                               0, 0, pens, "", true);
    EXPECT_EQ(braille.substr(0, 14), "\x1b[13;1H<12>\xE2\xA0\xA4");  // U+2824
}

TEST(TextGraph, FilesHoldEveryRowPlainOrInAnsiColours) {
    Graphics g = Screen();
    g.SetTextColour(14);
    g.SetTextCursor(1, 1);
    g.WriteText("Hi");
    const TextGraph t = RenderTextGraph(g.Pixels(), 80, 25, DotGlyphs::Braille);
    const std::string text = TextGraphText(t);
    EXPECT_EQ(text, "Hi\n" + std::string(24, '\n'));
    const std::string ansi = TextGraphAnsi(t);
    EXPECT_EQ(ansi.substr(0, 12), "\x1b[0;93;40mHi");
    EXPECT_EQ(std::count(ansi.begin(), ansi.end(), '\n'), 25);
}

}  // namespace
}  // namespace orvane
