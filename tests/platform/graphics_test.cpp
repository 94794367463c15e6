#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/adapter.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace orvane {
namespace {

// A framebuffer region as text: '.' for colour 0, else the colour's hex digit.
std::vector<std::string> Art(const Graphics& g, int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            const int c = g.Pixels().At(x, y);
            row += c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        rows.push_back(row);
    }
    return rows;
}

using Points = std::set<std::pair<int, int>>;

Points Lit(const Graphics& g) {
    Points points;
    for (int y = 0; y < g.Pixels().Height(); ++y) {
        for (int x = 0; x < g.Pixels().Width(); ++x) {
            if (g.Pixels().At(x, y) != 0) points.emplace(x, y);
        }
    }
    return points;
}

TEST(Graphics, ResetGivesAnEmptyScreenAndDefaults) {
    Graphics g;
    g.Reset(640, 350, 14);
    g.Pixels().Set(3, 3, 9);
    g.SetLinePattern(0xAAAA);
    g.SetClipRect(1, 1, 2, 2);
    g.Reset(640, 350, 14);
    EXPECT_EQ(g.Pixels().At(3, 3), 0);
    EXPECT_EQ(g.LinePattern(), 0xFFFF);
    const ClipRect c = g.Clip();
    EXPECT_EQ((std::vector<int>{c.x1, c.y1, c.x2, c.y2}), (std::vector<int>{0, 0, 639, 349}));
    EXPECT_EQ(g.CellHeight(), 14);
}

// Pixel i of a line is drawn when bit 15 - i % 16 of the pattern is set,
// counted from the line's first endpoint and restarted for every line.
TEST(Graphics, LinePatternRunsFromTheFirstEndpoint) {
    struct Case {
        std::uint16_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {0xFFFF, "FFFFFFFFFFFFFFFFFFFF"},
        {0xAAAA, "F.F.F.F.F.F.F.F.F.F."},
        {0x8888, "F...F...F...F...F..."},
        {0xF000, "FFFF............FFFF"},
        {0x0001, "...............F...."},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.Reset(20, 3, 8);
        g.SetLinePattern(c.mask);
        g.Line(0, 0, 19, 0, 15);
        g.HorizontalLine(0, 1, 19, 15);
        g.Line(19, 2, 0, 2, 15);  // drawn right to left: the pattern starts at x = 19
        std::string reversed(c.expected);
        reversed.assign(reversed.rbegin(), reversed.rend());
        EXPECT_EQ(Art(g, 0, 0, 19, 2), (std::vector<std::string>{c.expected, c.expected, reversed})) << c.mask;
    }
}

TEST(Graphics, BresenhamPixelsOfKnownLines) {
    Graphics g;
    g.Reset(8, 8, 8);
    g.Line(0, 0, 5, 2, 1);
    g.Line(7, 2, 6, 7, 2);
    EXPECT_EQ(Art(g, 0, 0, 7, 7), (std::vector<std::string>{
                                      "11......",
                                      "..11....",
                                      "....11.2",
                                      ".......2",
                                      ".......2",
                                      "......2.",
                                      "......2.",
                                      "......2.",
                                  }));
}

// Whatever the direction: both endpoints drawn, one pixel per step of the
// longer axis, every step to a neighbouring pixel, and the reversed line
// covers exactly the same pixels.
TEST(Graphics, LinesReachBothEndpointsAndMatchTheirReverse) {
    const int lines[][4] = {{0, 0, 5, 2}, {3, 7, 0, 0}, {10, 10, 10, 3}, {0, 5, 7, 5}, {2, 2, 2, 2},
                            {0, 0, 7, 7}, {7, 0, 0, 7}, {1, 11, 15, 8}, {15, 0, 14, 11}, {0, 3, 15, 4}};
    for (const auto& l : lines) {
        Graphics forward;
        forward.Reset(16, 12, 8);
        forward.Line(l[0], l[1], l[2], l[3], 1);
        Graphics backward;
        backward.Reset(16, 12, 8);
        backward.Line(l[2], l[3], l[0], l[1], 1);
        const Points points = Lit(forward);
        EXPECT_EQ(points, Lit(backward)) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
        EXPECT_TRUE(points.count({l[0], l[1]}) && points.count({l[2], l[3]}));
        const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        EXPECT_EQ(static_cast<int>(points.size()), steps + 1);
        // One pixel per major coordinate, adjacent to the one before.
        const bool steep = std::abs(l[3] - l[1]) > std::abs(l[2] - l[0]);
        std::vector<std::pair<int, int>> byMajor;
        for (const auto& [x, y] : points) byMajor.emplace_back(steep ? y : x, steep ? x : y);
        std::sort(byMajor.begin(), byMajor.end());
        for (std::size_t i = 1; i < byMajor.size(); ++i) {
            EXPECT_EQ(byMajor[i].first, byMajor[i - 1].first + 1);
            EXPECT_LE(std::abs(byMajor[i].second - byMajor[i - 1].second), 1);
        }
    }
}

TEST(Graphics, ClipRectangleCutsEveryPrimitive) {
    Graphics g;
    g.Reset(12, 8, 8);
    g.SetClipRect(9, 5, 2, 1);  // corners in any order
    g.Rectangle(0, 0, 11, 7, false, 3);
    g.Line(0, 0, 11, 7, 4);
    g.Ellipse(2, 5, 2, 2, false, 5);
    g.SetTextCursor(1, 2);
    g.SetTextColour(6);
    g.WriteText("\xDB");  // the full block: the whole cell at x 8..15
    EXPECT_EQ(Art(g, 0, 0, 11, 7), (std::vector<std::string>{
                                       "............",
                                       "..4.....66..",
                                       "...4....66..",
                                       "..5544..66..",
                                       "....5.4466..",
                                       "....5...66..",
                                       "............",
                                       "............",
                                   }));
}

TEST(Graphics, ClipIsCutToTheScreenAndFarCoordinatesAreSafe) {
    Graphics g;
    g.Reset(10, 6, 8);
    g.SetClipRect(-50, 3, 400, 900);
    const ClipRect c = g.Clip();
    EXPECT_EQ((std::vector<int>{c.x1, c.y1, c.x2, c.y2}), (std::vector<int>{0, 3, 9, 5}));
    g.Line(INT_MIN, 4, INT_MAX, 4, 1);
    g.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2);
    g.Ellipse(INT_MAX, INT_MIN, INT_MAX, INT_MAX, false, 3);
    g.SetTextCursor(INT_MAX, INT_MIN);
    g.WriteText("x");
    EXPECT_EQ(Art(g, 0, 3, 9, 5)[1], "1111211111");  // the long diagonal crosses (4, 4)

    g.SetClipRect(20, 0, 30, 5);  // wholly off the screen: nothing is drawn
    g.Rectangle(0, 0, 9, 5, false, 7);
    EXPECT_EQ(Art(g, 0, 0, 9, 0)[0], "..........");
}

// Each edge is a line of its own, clockwise from the top-left corner, so the
// pattern restarts at every corner.
TEST(Graphics, RectangleEdgesInThePattern) {
    Graphics g;
    g.Reset(10, 6, 8);
    g.SetLinePattern(0xCCCC);
    g.Rectangle(9, 5, 0, 0, false, 2);
    EXPECT_EQ(Art(g, 0, 0, 9, 5), (std::vector<std::string>{
                                      "22..22..22",
                                      "2........2",
                                      "..........",
                                      "..........",
                                      "2........2",
                                      "22..22..22",
                                  }));
}

TEST(Graphics, EllipseOutlineIsSolidAndSymmetric) {
    Graphics g;
    g.Reset(13, 9, 8);
    g.SetLinePattern(0x8888);  // does not apply to ellipses
    g.Ellipse(6, 4, 6, 4, false, 9);
    EXPECT_EQ(Art(g, 0, 0, 12, 8), (std::vector<std::string>{
                                       "....99999....",
                                       "..99.....99..",
                                       ".9.........9.",
                                       "9...........9",
                                       "9...........9",
                                       "9...........9",
                                       ".9.........9.",
                                       "..99.....99..",
                                       "....99999....",
                                   }));
}

TEST(Graphics, EllipseWithAZeroRadiusIsALine) {
    Graphics g;
    g.Reset(7, 5, 8);
    g.Ellipse(3, 2, 3, 0, false, 1);
    g.Ellipse(1, 2, 0, 2, false, 2);
    EXPECT_EQ(Art(g, 0, 0, 6, 4), (std::vector<std::string>{
                                     ".2.....",
                                     ".2.....",
                                     "1211111",
                                     ".2.....",
                                     ".2.....",
                                 }));
}

// Text is drawn in its colour only where the glyph is set; the background
// stays. Cells are 8 wide and cell-height high, counted from 1, and the text
// ends at a zero character.
TEST(Graphics, TextDrawsGlyphPixelsAtTheCell) {
    Graphics g;
    g.Reset(24, 16, 8);
    g.Rectangle(0, 0, 23, 15, true, 1);
    g.SetTextColour(14);
    g.SetTextCursor(2, 2);
    g.WriteText(std::string_view("Hi\0never", 8));
    g.WriteText(std::string_view("!", 0));  // size 0: nothing
    EXPECT_EQ(Art(g, 8, 8, 23, 15), (std::vector<std::string>{
                                        "EE111EE1111EE111",
                                        "EE111EE111111111",
                                        "EE111EE111EEE111",
                                        "EEEEEEE1111EE111",
                                        "EE111EE1111EE111",
                                        "EE111EE1111EE111",
                                        "EE111EE111EEEE11",
                                        "1111111111111111",
                                    }));
    EXPECT_EQ(Art(g, 0, 0, 23, 7)[3], "111111111111111111111111");  // row 1 untouched
}

TEST(Graphics, TextCursorAdvancesOneColumnPerCharacter) {
    Graphics a;
    a.Reset(32, 16, 16);
    a.SetTextCursor(1, 1);
    a.WriteText("ab");
    a.WriteText("cd");
    Graphics b;
    b.Reset(32, 16, 16);
    b.SetTextCursor(1, 1);
    b.WriteText("abcd");
    EXPECT_EQ(a.Pixels().Pixels(), b.Pixels().Pixels());
}

TEST(Font, GlyphsComeFromTheConsoleFonts) {
    auto rows = [](int height, std::uint8_t ch) {
        const std::uint8_t* g = GlyphRows(height, ch);
        return std::vector<std::uint8_t>(g, g + GlyphHeight(height));
    };
    for (int height : {8, 14, 16}) {
        EXPECT_EQ(GlyphHeight(height), height);
        const auto blank = std::vector<std::uint8_t>(static_cast<std::size_t>(height), 0);
        EXPECT_EQ(rows(height, ' '), blank);
        EXPECT_NE(rows(height, 'A'), rows(height, '?')) << height;
        EXPECT_NE(rows(height, 0xF8), blank) << height;          // the degree sign
        EXPECT_NE(rows(height, 0xF8), rows(height, '?')) << height;
        EXPECT_NE(rows(height, 0xC9), rows(height, '?')) << height;  // frame corner
    }
    EXPECT_EQ(GlyphHeight(348 / 25), 8);  // an odd cell height takes the tallest font that fits
    EXPECT_EQ(GlyphHeight(15), 14);
    // The degree sign: a small ring at the top of the cell.
    EXPECT_EQ(rows(16, 0xF8), (std::vector<std::uint8_t>{0x00, 0x38, 0x6C, 0x6C, 0x38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Palette, ModesShowVgaColoursOrMonochrome) {
    const Palette16& vga = VgaPalette();
    EXPECT_EQ(vga[0], (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(vga[1], (Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(vga[6], (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(vga[7], (Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(vga[8], (Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(vga[14], (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(vga[15], (Rgb{0xFF, 0xFF, 0xFF}));
    for (int mode : {kModeEga, kModeVga}) EXPECT_EQ(PaletteOfMode(mode), vga) << mode;
    for (int mode : {kModeCga, kModeHercules, kModeEgaMono, kModeVgaMono}) {
        const Palette16 mono = PaletteOfMode(mode);
        EXPECT_EQ(mono[0], (Rgb{0, 0, 0})) << mode;
        for (int i = 1; i < 16; ++i) EXPECT_EQ(mono[static_cast<std::size_t>(i)], (Rgb{0xFF, 0xFF, 0xFF})) << mode;
    }
}

}  // namespace
}  // namespace orvane
