// The title screen and the menus, driven through the whole program by key
// scripts. A script that ends while a menu waits leaves that menu's screen as
// the last one presented.

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_console.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

constexpr std::uint8_t kBarAttr = MakeAttr(7, 4);
constexpr std::uint8_t kBarHighlight = MakeAttr(4, 7);
constexpr std::uint8_t kPullAttr = MakeAttr(15, 3);
constexpr std::uint8_t kPullHighlight = MakeAttr(3, 15);
constexpr std::uint8_t kMonoAttr = MakeAttr(7, 0);
constexpr std::uint8_t kMonoHighlight = MakeAttr(0, 7);

// Whether the `length` cells from (column, row) have `attr`, and the cells
// just before and after do not: the highlight covers the text exactly.
::testing::AssertionResult HighlightedExactly(const ScriptedRun& run, int column, int row,
                                              int length, std::uint8_t attr) {
    for (int c = column; c < column + length; ++c) {
        if (run.AttrAt(c, row) != attr)
            return ::testing::AssertionFailure() << "cell " << c << "," << row << " not highlighted\n"
                                                 << run.Dump();
    }
    if (run.AttrAt(column - 1, row) == attr || run.AttrAt(column + length, row) == attr)
        return ::testing::AssertionFailure() << "highlight wider than the text\n" << run.Dump();
    return ::testing::AssertionSuccess();
}

bool StoppedIn(const ScriptedRun& run, const std::string& state) {
    return run.result.status == kStatusScriptRanOut &&
           run.result.message.find(state) != std::string::npos;
}

// `keys` followed by as many ESCs as the form they open asks questions
// (each ESC keeps a field's value), so the run is back on the menu bar.
std::string ThroughForm(const std::string& keys) {
    for (int n = 1; n <= 60; ++n) {
        const std::string script = keys + " <Esc*" + std::to_string(n) + ">";
        if (StoppedIn(RunScript(script), "menu bar")) return script;
    }
    ADD_FAILURE() << "no way back to the bar after " << keys;
    return keys;
}

TEST(TitleScreen, ShowsTitleBarBlueAreaAndStatusLine) {
    const auto run = RunScript("");
    ASSERT_TRUE(StoppedIn(run, "menu bar")) << run.result.message;
    EXPECT_EQ(run.CellText(0, 35, 6), "Orvane");
    EXPECT_NE(run.CharAt(1, 0), ' ');  // a credit line from column 1
    EXPECT_NE(run.CharAt(60, 0), ' ');
    for (int c = 0; c < kScreenColumns; ++c) EXPECT_EQ(run.AttrAt(c, 0), MakeAttr(0, 7));

    const std::pair<int, const char*> barItems[] = {{2, "Ways"},     {12, "Configuration"},
                                                    {30, "Driver"},  {43, "gEeometry"},
                                                    {59, "Graph"},   {69, "Boundary"}};
    for (const auto& [column, text] : barItems) {
        const int n = static_cast<int>(std::string(text).size());
        EXPECT_EQ(run.CellText(1, column, n), text);
        // The bar waits with "Ways" highlighted, nothing else.
        EXPECT_EQ(run.AttrAt(column, 1), column == 2 ? kBarHighlight : kBarAttr) << text;
    }
    for (int row = 2; row <= 23; ++row) {
        for (int c = 0; c < kScreenColumns; ++c) {
            ASSERT_EQ(run.CharAt(c, row), ' ') << c << "," << row;
            ASSERT_EQ(run.AttrAt(c, row) >> 4, 1) << c << "," << row;
        }
    }
    EXPECT_EQ(run.CellText(24, 0, 14), "   ESC to Exit");
    EXPECT_EQ(run.CellText(24, 64, 12), "Version 1.00");
    EXPECT_EQ(run.AttrAt(0, 24), MakeAttr(7, 4));
    EXPECT_FALSE(run.LastText().blink);  // bright backgrounds while running
    EXPECT_FALSE(run.Cursor().visible);
}

TEST(TitleScreen, EscapeOnTheBarEndsTheRunLeavingTheScreen) {
    const auto run = RunScript("<Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_EQ(run.CellText(0, 35, 6), "Orvane");
    EXPECT_EQ(run.CellText(1, 2, 4), "Ways");
    EXPECT_EQ(run.AttrAt(2, 1), kBarAttr);  // no highlight left behind
    EXPECT_TRUE(run.LastText().blink);
    EXPECT_TRUE(run.Cursor().visible);
    EXPECT_EQ(run.machine->HeapStore().InUse(), 0u);
}

// First opening of each pull-down: the highlighted item, at its screen place.
TEST(PullDowns, FirstOpeningHighlightsTheInitialItem) {
    struct Case {
        const char* keys;
        const char* state;
        int column, row;
        const char* text;
    };
    const Case cases[] = {
        {"w", "Ways menu", 2, 4, "thRee"},
        {"c", "Configuration menu", 13, 3, "Standard"},
        {"d", "Driver menu", 29, 3, "Woofer"},
        {"e", "Geometry menu", 43, 3, "Edit"},
        {"g", "Graph menu", 57, 3, "Drivers"},
        {"B", "Boundary menu", 71, 4, "Linear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = RunScript(c.keys);
        ASSERT_TRUE(StoppedIn(run, c.state)) << run.result.message;
        const int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(run.CellText(c.row, c.column, n), c.text);
        EXPECT_TRUE(HighlightedExactly(run, c.column, c.row, n, kPullHighlight));
    }
    // The frame and the other items of one pull-down.
    const auto run = RunScript("g");
    EXPECT_EQ(run.CharAt(56, 2), 0xC9);
    EXPECT_EQ(run.CharAt(66, 9), 0xBC);
    EXPECT_EQ(run.AttrAt(56, 2), MakeAttr(14, 3));
    EXPECT_EQ(run.CellText(8, 57, 8), "off Axis");
    EXPECT_EQ(run.AttrAt(57, 8), kPullAttr);
}

// Only a choice changes the item a pull-down opens on next time.
TEST(PullDowns, RememberTheLastChoiceNotTheLastHighlight) {
    struct Case {
        const char* keys;
        int row;  // screen row of the item highlighted when it opens again
    };
    const Case cases[] = {
        {"c <Down> <Enter> c", 4},  // Enter chooses D'Appolito
        {"c d c", 4},               // hot letter chooses at once
        {"c D c", 4},               // in either case
        {"c <Down> <Esc> c", 3},    // ESC keeps Standard
        {"c d c <Up> <Esc> c", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = RunScript(c.keys);
        ASSERT_TRUE(StoppedIn(run, "Configuration menu")) << run.result.message;
        EXPECT_EQ(run.AttrAt(13, c.row), kPullHighlight) << run.Dump();
        EXPECT_NE(run.AttrAt(13, 7 - c.row), kPullHighlight);
    }
}

TEST(PullDowns, ClosingRestoresTheScreenUnderneath) {
    const auto before = RunScript("");
    const auto after = RunScript("g <Esc> d <Esc> w <Esc> <Left>");
    ASSERT_TRUE(StoppedIn(after, "menu bar"));
    // The same screen as at start, but for the bar highlight on "Boundary".
    for (int row = 2; row < kScreenRows; ++row) {
        for (int c = 0; c < kScreenColumns; ++c) {
            ASSERT_EQ(after.Screen()[row * kScreenColumns + c], before.Screen()[row * kScreenColumns + c])
                << c << "," << row << "\n" << after.Dump();
        }
    }
}

// Arrow keys move in index order over enabled items and wrap at both ends,
// whichever way the menu is laid out.
TEST(MenuKeys, ArrowsWrapAroundInTheBarAndInPullDowns) {
    struct Case {
        const char* keys;
        const char* state;
        int column, row, length;
        std::uint8_t attr;
    };
    const Case cases[] = {
        {"<Left>", "menu bar", 69, 1, 8, kBarHighlight},          // Ways -> Boundary
        {"<Left> <Right>", "menu bar", 2, 1, 4, kBarHighlight},   // and back
        {"<Down> <Down>", "menu bar", 30, 1, 6, kBarHighlight},   // Down works in the bar
        {"g <Up>", "Graph menu", 57, 8, 8, kPullHighlight},       // Drivers -> off Axis
        {"g <Up> <Down>", "Graph menu", 57, 3, 7, kPullHighlight},
        {"d <Right>", "Driver menu", 29, 4, 8, kPullHighlight},   // Right works in a pull-down
        {"<Left> <Enter>", "Boundary menu", 71, 4, 6, kPullHighlight},
        {"w <F1> x 5 <Home>", "Ways menu", 2, 4, 5, kPullHighlight},  // other keys ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = RunScript(c.keys);
        ASSERT_TRUE(StoppedIn(run, c.state)) << run.result.message;
        EXPECT_TRUE(HighlightedExactly(run, c.column, c.row, c.length, c.attr));
    }
}

TEST(MenuKeys, MidrangeIsBlankAndSkippedInTwoWay) {
    struct Case {
        std::string keys;
        int row;  // screen row of the highlighted Driver item
    };
    const std::string twoWay = ThroughForm("w w");
    const std::string midrangeChosen = ThroughForm("d m");
    const std::string midrangeThenTwoWay = ThroughForm(midrangeChosen + " w w");
    const Case cases[] = {
        {twoWay + " d", 3},                 // opens on Woofer
        {twoWay + " d <Down>", 5},          // skips to Tweeter
        {twoWay + " d <Up> <Up>", 3},       // Tweeter, then Woofer
        {twoWay + " d m M", 3},             // its letter is ignored
        {midrangeThenTwoWay + " d", 3},     // remembered Midrange: opens on Woofer
        {ThroughForm(midrangeThenTwoWay + " w r") + " d", 4},  // back after thRee
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = RunScript(c.keys);
        ASSERT_TRUE(StoppedIn(run, "Driver menu")) << run.result.message;
        EXPECT_EQ(run.AttrAt(29, c.row), kPullHighlight) << run.Dump();
        const bool twoWay = c.row != 4;
        EXPECT_EQ(run.CellText(4, 29, 8), twoWay ? "        " : "Midrange");
        EXPECT_EQ(run.AttrAt(29, 4), twoWay ? kPullAttr : kPullHighlight);
    }
}

TEST(MenuKeys, KeysTypedAheadAreDiscarded) {
    // The Down typed with c is lost, so Enter chooses Standard.
    const auto run = RunScript("{c <Down>} <Enter> c");
    ASSERT_TRUE(StoppedIn(run, "Configuration menu")) << run.result.message;
    EXPECT_EQ(run.AttrAt(13, 3), kPullHighlight) << run.Dump();
    EXPECT_EQ(run.console->KeysDiscarded(), 1u);
}

// Alt with a letter, a digit, a function or a cursor key is character 0
// and a code no menu or editor takes: on the bar, in a pull-down and in a
// form field it changes nothing (Escape would end the run, close the
// pull-down or move on a field; the digit would be typed).
TEST(MenuKeys, AltKeysChangeNothing) {
    const std::string alt = " <Alt-x> <Alt-w> <Alt-1> <Alt-F1> <Alt-Up> <Alt-Down> <Alt-Home> <Alt-Del>";
    for (const char* keys : {"", "g", "g <Down*2>", "d w", "d w <Enter> 5"}) {
        SCOPED_TRACE(keys);
        const auto without = RunScript(keys);
        const auto with = RunScript(keys + alt);
        EXPECT_EQ(with.result.status, kStatusScriptRanOut) << with.Dump();
        EXPECT_EQ(with.result.message, without.result.message);
        EXPECT_EQ(with.LastText(), without.LastText()) << with.Dump();
    }
}

TEST(Monochrome, MenusTurnLightGreyOnBlack) {
    for (const char* adapter : {"mda", "vgamono", "hercules", "other"}) {
        SCOPED_TRACE(adapter);
        const auto run = RunScript("w", adapter);
        ASSERT_TRUE(StoppedIn(run, "Ways menu")) << run.result.message;
        EXPECT_EQ(run.AttrAt(2, 1), kMonoAttr);     // the bar
        EXPECT_EQ(run.AttrAt(1, 2), kMonoAttr);     // the pull-down frame
        EXPECT_EQ(run.AttrAt(2, 3), kMonoAttr);     // tWo
        EXPECT_TRUE(HighlightedExactly(run, 2, 4, 5, kMonoHighlight));
        EXPECT_EQ(run.AttrAt(35, 0), MakeAttr(0, 7));  // title and status keep
        EXPECT_EQ(run.AttrAt(0, 24), MakeAttr(7, 4));  // their colours
    }
    // A colour display on a CGA keeps the colours.
    const auto cga = RunScript("w", "cga");
    EXPECT_EQ(cga.AttrAt(2, 3), kPullAttr);
}

}  // namespace
}  // namespace orvane
