#include "platform/window_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// Readable frames for the fixtures below.
constexpr FrameChars kAsciiFrame = {'+', '-', '+', '|', '|', '+', '-', '+', 0};

// The characters of a screen region, one string per row.
std::vector<std::string> Chars(const WindowLayer& w, int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) row += static_cast<char>(w.Screen()[y * kScreenColumns + x].ch);
        rows.push_back(row);
    }
    return rows;
}

// The attributes of a screen region as hex digits of their text colour (the
// fixtures give every window and frame its own text colour).
std::vector<std::string> Colours(const WindowLayer& w, int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) {
            row += "0123456789ABCDEF"[w.Screen()[y * kScreenColumns + x].attr & 0x0F];
        }
        rows.push_back(row);
    }
    return rows;
}

WindowDesc Box(int left, int top, int right, int bottom, int text, bool framed, int frameText) {
    WindowDesc d;
    d.left = left;
    d.top = top;
    d.right = right;
    d.bottom = bottom;
    d.textColour = static_cast<std::uint8_t>(text);
    d.backColour = 0;
    d.framed = framed;
    d.frameChars = kAsciiFrame;
    d.frameTextColour = static_cast<std::uint8_t>(frameText);
    d.frameBackColour = 0;
    return d;
}

// Fills the text area of the current window with one letter.
void Fill(WindowLayer& w, int columns, int rows, char letter) {
    for (int row = 1; row <= rows; ++row) w.WriteCells(1, row, std::string(columns, letter));
}

TEST(WindowLayer, RootIsBlankLightGreyAndCurrent) {
    WindowLayer w;
    EXPECT_EQ(w.UsedWindow(), kRootWindow);
    EXPECT_EQ(w.TopWindow(), kRootWindow);
    for (const Cell& c : w.Screen()) ASSERT_EQ(c, (Cell{' ', 0x07}));
}

// Three overlapping windows taken away out of order: after every step the
// screen is exactly the remaining shown windows over the background, frames
// and colours included.
TEST(WindowLayer, HidingAndClosingAnyWindowRestoresWhatItCovered) {
    WindowLayer w;
    TextCells dots;
    dots.fill(Cell{'.', 0x07});
    w.CopyScreenIn(dots);

    WindowHandle a = w.Open(Box(1, 0, 7, 3, 1, true, 9));
    Fill(w, 5, 2, 'a');
    WindowHandle b = w.Open(Box(4, 2, 11, 5, 2, true, 10));
    Fill(w, 6, 2, 'b');
    WindowHandle c = w.Open(Box(0, 4, 5, 6, 3, false, 3));
    Fill(w, 6, 3, 'c');

    EXPECT_EQ(Chars(w, 0, 0, 12, 7), (std::vector<std::string>{
                                         ".+-----+.....",
                                         ".|aaaaa|.....",
                                         ".|aa+------+.",
                                         ".+--|bbbbbb|.",
                                         "ccccccbbbbb|.",
                                         "cccccc-----+.",
                                         "cccccc.......",
                                         ".............",
                                     }));
    EXPECT_EQ(Colours(w, 0, 0, 12, 7), (std::vector<std::string>{
                                           "7999999977777",
                                           "7911111977777",
                                           "7911AAAAAAAA7",
                                           "7999A222222A7",
                                           "33333322222A7",
                                           "333333AAAAAA7",
                                           "3333337777777",
                                           "7777777777777",
                                       }));

    w.Hide(b);  // the middle window
    EXPECT_FALSE(w.IsShown(b));
    EXPECT_EQ(Chars(w, 0, 0, 12, 7), (std::vector<std::string>{
                                         ".+-----+.....",
                                         ".|aaaaa|.....",
                                         ".|aaaaa|.....",
                                         ".+-----+.....",
                                         "cccccc.......",
                                         "cccccc.......",
                                         "cccccc.......",
                                         ".............",
                                     }));
    EXPECT_EQ(Colours(w, 0, 0, 12, 3), (std::vector<std::string>{
                                           "7999999977777",
                                           "7911111977777",
                                           "7911111977777",
                                           "7999999977777",
                                       }));

    w.Close(a);  // the bottom window
    EXPECT_EQ(a, kNoWindow);
    w.PutOnTop(b);  // shown again with its contents, now above c
    EXPECT_EQ(Chars(w, 0, 0, 12, 7), (std::vector<std::string>{
                                         ".............",
                                         ".............",
                                         "....+------+.",
                                         "....|bbbbbb|.",
                                         "cccc|bbbbbb|.",
                                         "cccc+------+.",
                                         "cccccc.......",
                                         ".............",
                                     }));
    EXPECT_EQ(w.TopWindow(), b);

    w.Close(c);
    w.Close(b);
    EXPECT_EQ(w.TopWindow(), kRootWindow);
    EXPECT_EQ(w.UsedWindow(), kRootWindow);
    for (const Cell& cell : w.Screen()) ASSERT_EQ(cell, (Cell{'.', 0x07}));
}

TEST(WindowLayer, CurrentWindowFollowsOpenUseHideAndClose) {
    WindowLayer w;
    WindowDesc hidden = Box(10, 10, 20, 15, 7, true, 7);
    hidden.hidden = true;
    WindowHandle lower = w.Open(Box(0, 0, 30, 12, 7, true, 7));
    WindowHandle work = w.Open(hidden);
    EXPECT_EQ(w.UsedWindow(), work);  // opening makes it current, even hidden
    EXPECT_FALSE(w.IsShown(work));
    EXPECT_EQ(w.TopWindow(), lower);

    w.Use(lower);
    w.Use(work);  // a hidden window is shown at the front
    EXPECT_TRUE(w.IsShown(work));
    EXPECT_EQ(w.TopWindow(), work);

    w.Use(lower);  // brought in front of work
    EXPECT_EQ(w.TopWindow(), lower);
    w.Hide(lower);  // current and hidden: the topmost shown takes over
    EXPECT_EQ(w.UsedWindow(), work);
    w.Close(work);
    EXPECT_EQ(w.UsedWindow(), kRootWindow);
    EXPECT_EQ(w.TopWindow(), kRootWindow);

    WindowHandle none = kNoWindow;
    w.Close(none);  // harmless
    EXPECT_EQ(none, kNoWindow);
    WindowHandle again = w.Open(hidden);
    EXPECT_TRUE(w.Description(again).hidden);
    EXPECT_TRUE(w.Description(lower).hidden);
}

TEST(WindowLayer, TitlesAreCentredCutAndReplaced) {
    WindowLayer w;
    WindowHandle h = w.Open(Box(0, 0, 11, 3, 7, true, 14));  // 10 cells between the corners
    w.SetTitle(h, " Ab ", TitlePlacement::TopCentre);
    w.SetTitle(h, "any key continues", TitlePlacement::BottomCentre);
    EXPECT_EQ(Chars(w, 0, 0, 11, 3), (std::vector<std::string>{
                                         "+--- Ab ---+",
                                         "|          |",
                                         "|          |",
                                         "+any key co+",
                                     }));
    EXPECT_EQ(Colours(w, 0, 0, 11, 0)[0], "EEEEEEEEEEEE");

    w.SetTitle(h, "x", TitlePlacement::BottomCentre);
    EXPECT_EQ(Chars(w, 0, 3, 11, 3)[0], "+----x-----+");
}

TEST(WindowLayer, DescriptionCarriesCurrentColoursAndCursor) {
    WindowLayer w;
    WindowHandle h = w.Open(Box(2, 3, 40, 9, 7, true, 7));
    w.SetTextColour(14);
    w.SetBackColour(2);
    w.CursorOn();
    const WindowDesc d = w.Description(h);
    EXPECT_EQ(d.textColour, 14);
    EXPECT_EQ(d.backColour, 2);
    EXPECT_TRUE(d.cursorOn);
    EXPECT_EQ(d.left, 2);
    EXPECT_EQ(d.bottom, 9);

    w.Clear();  // the whole text area in the current colours, cursor home
    EXPECT_EQ(w.Screen()[4 * kScreenColumns + 3], (Cell{' ', MakeAttr(14, 2)}));
    EXPECT_EQ(w.Screen()[8 * kScreenColumns + 39], (Cell{' ', MakeAttr(14, 2)}));
    EXPECT_EQ(w.Screen()[3 * kScreenColumns + 2].attr, MakeAttr(7, 0));  // frame untouched
    EXPECT_EQ(w.WhereX(), 1);
    EXPECT_EQ(w.WhereY(), 1);
}

TEST(WindowLayer, GotoXYIsClampedToTheTextArea) {
    struct Case {
        int column, row, x, y;
    };
    const Case cases[] = {{1, 1, 1, 1}, {5, 3, 5, 3}, {0, 0, 1, 1}, {-7, 2, 1, 2}, {99, 99, 10, 4}, {10, 4, 10, 4}};
    WindowLayer w;
    w.Open(Box(20, 5, 31, 10, 7, true, 7));  // text area 10 x 4 at screen (21, 6)
    w.CursorOn();
    for (const Case& c : cases) {
        w.GotoXY(c.column, c.row);
        EXPECT_EQ(w.WhereX(), c.x) << c.column << "," << c.row;
        EXPECT_EQ(w.WhereY(), c.y) << c.column << "," << c.row;
        EXPECT_EQ(w.Cursor(), (ScreenCursor{20 + c.x, 5 + c.y, true}));
    }
}

TEST(WindowLayer, HardwareCursorOnlyForAShownWindowWithCursorOn) {
    WindowLayer w;
    WindowDesc d = Box(0, 0, 9, 4, 7, false, 7);
    d.hidden = true;
    d.cursorOn = true;
    WindowHandle h = w.Open(d);
    w.GotoXY(3, 2);
    EXPECT_FALSE(w.Cursor().visible);
    w.PutOnTop(h);
    EXPECT_EQ(w.Cursor(), (ScreenCursor{2, 1, true}));
    w.CursorOff();
    EXPECT_FALSE(w.Cursor().visible);
}

TEST(WindowLayer, WrapOnContinuesOnTheNextRowAndScrolls) {
    WindowLayer w;
    WindowDesc d = Box(0, 0, 3, 1, 7, false, 7);  // 4 x 2, no frame
    d.lineWrap = true;
    w.Open(d);
    w.WriteString("abcdefghij");
    EXPECT_EQ(Chars(w, 0, 0, 3, 1), (std::vector<std::string>{"efgh", "ij  "}));
    EXPECT_EQ(w.WhereX(), 3);
    EXPECT_EQ(w.WhereY(), 2);
    w.EndLine();  // at the bottom: scrolls
    w.WriteChar('k');
    EXPECT_EQ(Chars(w, 0, 0, 3, 1), (std::vector<std::string>{"ij  ", "k   "}));
}

TEST(WindowLayer, WrapOffDropsWhatPassesTheRightEdge) {
    WindowLayer w;
    w.Open(Box(0, 0, 5, 3, 7, true, 7));  // text area 4 x 2
    w.WriteString("abcdefg");
    EXPECT_EQ(Chars(w, 1, 1, 4, 2), (std::vector<std::string>{"abcd", "    "}));
    EXPECT_EQ(w.WhereX(), 4);
    EXPECT_EQ(w.WhereY(), 1);
    w.EndLine();
    w.WriteString("xy");
    EXPECT_EQ(Chars(w, 1, 1, 4, 2), (std::vector<std::string>{"abcd", "xy  "}));
    w.EndLine();  // from the bottom row: scrolls the text area, not the frame
    EXPECT_EQ(Chars(w, 0, 0, 5, 3), (std::vector<std::string>{"+----+", "|xy  |", "|    |", "+----+"}));
}

TEST(WindowLayer, WriteCellsClipsAndLeavesTheCursor) {
    WindowLayer w;
    w.Open(Box(0, 0, 5, 3, 7, true, 7));  // text area 4 x 2
    w.GotoXY(2, 2);
    w.SetTextColour(12);
    w.WriteCells(3, 1, "xyz");
    w.WriteCells(0, 2, "pq");
    w.WriteCells(1, 3, "never");
    EXPECT_EQ(Chars(w, 0, 0, 5, 3), (std::vector<std::string>{"+----+", "|  xy|", "|q   |", "+----+"}));
    EXPECT_EQ(Colours(w, 0, 1, 5, 1)[0], "777CC7");
    EXPECT_EQ(w.WhereX(), 2);
    EXPECT_EQ(w.WhereY(), 2);
}

TEST(WindowLayer, ChangeKeepsTheTextThatFitsAndRedrawsTheFrame) {
    WindowLayer w;
    WindowHandle h = w.Open(Box(0, 0, 7, 3, 7, true, 7));
    w.SetTitle(h, "T", TitlePlacement::TopCentre);
    w.WriteCells(1, 1, "abcdef");
    w.WriteCells(1, 2, "ghijkl");
    w.Change(h, 2, 1, 6, 5);
    EXPECT_EQ(Chars(w, 0, 0, 7, 5), (std::vector<std::string>{
                                        "        ",
                                        "  +-T-+ ",
                                        "  |abc| ",
                                        "  |ghi| ",
                                        "  |   | ",
                                        "  +---+ ",
                                    }));
    const WindowDesc d = w.Description(h);
    EXPECT_EQ((std::vector<int>{d.left, d.top, d.right, d.bottom}), (std::vector<int>{2, 1, 6, 5}));
}

// The program saves the screen before a graph and restores it afterwards
// with the same windows shown: the screen is then exactly the saved one.
TEST(WindowLayer, CopyScreenOutAndInRoundTrip) {
    WindowLayer w;
    w.WriteString("background");
    WindowHandle menu = w.Open(Box(30, 5, 50, 12, 14, true, 15));
    w.WriteString("menu");
    TextCells saved;
    w.CopyScreenOut(saved);
    EXPECT_EQ(saved, w.Screen());

    WindowDesc graph = Box(0, 0, 79, 24, 0, false, 0);
    graph.hidden = true;
    WindowHandle graphWindow = w.Open(graph);
    w.PutOnTop(graphWindow);
    w.WriteString("graph");
    w.CopyScreenIn(saved);
    w.Close(graphWindow);
    EXPECT_EQ(w.Screen(), saved);
    EXPECT_EQ(w.TopWindow(), menu);
}

// Rectangles off the screen, inverted or too small for a text area are kept
// on the screen; output into a window without a text area is dropped.
TEST(WindowLayer, DegenerateRectanglesStayOnTheScreen) {
    WindowLayer w;
    WindowHandle tiny = w.Open(Box(78, 23, 79, 24, 7, true, 7));  // frame only
    w.SetTitle(tiny, "long title", TitlePlacement::TopCentre);
    w.WriteString("lost");
    w.EndLine();
    w.WriteCells(1, 1, "lost");
    w.Clear();
    EXPECT_EQ(Chars(w, 78, 23, 79, 24), (std::vector<std::string>{"++", "++"}));
    EXPECT_FALSE(w.Cursor().visible);

    WindowHandle wild = w.Open(Box(120, -5, 70, 40, 7, false, 7));
    const WindowDesc d = w.Description(wild);
    EXPECT_EQ((std::vector<int>{d.left, d.top, d.right, d.bottom}), (std::vector<int>{79, 0, 79, 24}));
    w.WriteString("ab");
    EXPECT_EQ(w.Screen()[79].ch, 'a');
    w.Change(wild, 5, 5, 3, 3);
    EXPECT_EQ(w.Screen()[79].ch, ' ');
    EXPECT_EQ(w.Screen()[5 * kScreenColumns + 5].ch, 'a');
}

TEST(WindowLayer, EveryByteIsAGlyph) {
    WindowLayer w;
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    w.WriteString(all);  // root: 80 columns, no wrap
    for (int i = 0; i < 80; ++i) EXPECT_EQ(w.Screen()[i].ch, i);
}

}  // namespace
}  // namespace orvane
