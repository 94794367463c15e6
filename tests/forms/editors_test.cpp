// The field editors, called directly on a work window over a scripted
// console. A script without Enter or Escape stops the editor while it waits,
// so the screen and the cursor can be looked at mid-edit.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "forms/editors.h"
#include "forms/form_harness.h"
#include "platform/program_stop.h"

namespace orvane {
namespace {

using test::FormRun;
using test::RunForm;

constexpr int kColumn = 10;
constexpr int kRow = 3;
constexpr int kStillEditing = -1;

struct RealCase {
    double value;
    int width, decimals;
    bool isSigned;
    const char* keys;
    const char* shown;   // the cells from the field's first position
    int cursor;          // position in the field while it waits, or kStillEditing unchecked
    double result;       // the value after the edit (the old one while waiting)
};

TEST(EditReal, ShowsEditsAndReadsTheField) {
    const RealCase cases[] = {
        // Cursor on the number's first character; leading zeros suppressed.
        {12.5, 7, 3, false, "", " 12.500", 1, 12.5},
        {12.5, 7, 3, false, "0", "  2.500", 2, 12.5},
        {12.5, 7, 3, false, "0 <Enter>", "  2.500", kStillEditing, 2.5},
        {12.5, 7, 3, false, "0 0 <Enter>", "   .500", kStillEditing, 0.5},
        {12.5, 7, 3, false, "<Space> 3 <Enter>", "  3.500", kStillEditing, 3.5},
        // The '.' cannot be typed over and is stepped over.
        {0.25, 5, 3, false, "", "0.250", 0, 0.25},
        {0.25, 5, 3, false, "1", "1.250", 2, 0.25},
        {0.25, 5, 3, false, "1 <Enter>", "1.250", kStillEditing, 1.25},
        {0.25, 5, 3, false, "<Right>", "0.250", 2, 0.25},
        {12.5, 7, 3, false, "<Right> <Right> <Left>", " 12.500", 2, 12.5},
        // A blank in the fractional part only moves the cursor on.
        {12.5, 7, 3, false, "<Right> <Right> <Right> <Space>", " 12.500", 6, 12.5},
        // A '0' after a digit is a digit.
        {12.5, 7, 3, false, "<Right> 0 <Enter>", " 10.500", kStillEditing, 10.5},
        // Wrap-around of the cursor.
        {12.5, 7, 3, false, "<Home> <Left>", " 12.500", 6, 12.5},
        {12.5, 7, 3, false, "<End> <Right>", " 12.500", 0, 12.5},
        {12.5, 7, 3, false, "<End> 9", " 12.509", 0, 12.5},
        // Letters, '-' off the sign position and other keys do nothing.
        // F1 shows the help (a key closes it) and moves nothing.
        {12.5, 7, 3, false, "x - <Up> <F1> <Space> <Enter>", " 12.500", kStillEditing, 12.5},
        // Escape keeps the value while the field shows what was typed.
        {12.5, 7, 3, false, "9 <Esc>", " 92.500", kStillEditing, 12.5},
        {5.0, 3, 0, false, "", "  5", 2, 5.0},
        {5.0, 3, 0, false, "<Home> 1 2 <Enter>", "125", kStillEditing, 125.0},
        // Signed fields: the sign position.
        {-1.5, 6, 3, true, "", "-1.500", 0, -1.5},
        {-1.5, 6, 3, true, "<Enter>", "-1.500", kStillEditing, -1.5},
        {-1.5, 6, 3, true, "5", " 1.500", 1, -1.5},
        {-1.5, 6, 3, true, "5 <Enter>", " 1.500", kStillEditing, 1.5},
        {1.5, 6, 3, true, "<Home> - <Enter>", "-1.500", kStillEditing, -1.5},
        {-1.5, 6, 3, true, "<Home> <Left>", "-1.500", 5, -1.5},
        {-1.5, 6, 3, true, "<End>", "-1.500", 6, -1.5},
        {-1.5, 6, 3, true, "<End> <Right>", "-1.500", 0, -1.5},
        // The cell after a signed field takes nothing: what is read is what shows.
        {-1.5, 6, 3, true, "<End> 7", "-1.500 ", 0, -1.5},
        {-1.5, 6, 3, true, "<End> 7 <Enter>", "-1.500 ", kStillEditing, -1.5},
        // A second '-' in front of a negative number is not a number.
        {-1.5, 8, 3, true, "", "  -1.500", 2, -1.5},
        {-1.5, 8, 3, true, "<Home> - <Enter>", "- -1.500", kStillEditing, -1.5},
        {-1.5, 8, 3, true, "<Space> <Enter>", "   1.500", kStillEditing, 1.5},
        // A number that fills a signed field keeps a blank sign in front.
        {10.125, 6, 3, true, "", " 10.125", 1, 10.125},
        {10.125, 6, 3, true, "<Enter>", " 10.125", kStillEditing, 10.125},
        {10.125, 6, 3, true, "<Home> - <Enter>", "-10.125", kStillEditing, -10.125},
        {0.0, 6, 1, true, "<End> <Left> 0 <Enter>", "   0.0", kStillEditing, 0.0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " width " << c.width << " keys " << c.keys);
        double value = c.value;
        const FormRun run = RunForm(c.keys, [&](Machine& m, WindowHandle w) {
            EditReal(m, w, value, kColumn, kRow, c.width, c.decimals, c.isSigned);
        });
        const std::string shown = c.shown;
        EXPECT_EQ(run.Text(kColumn, kRow, static_cast<int>(shown.size())), shown) << run.Dump();
        if (c.cursor != kStillEditing) {
            ASSERT_TRUE(run.stopped);
            EXPECT_EQ(run.Cursor().column, kColumn + c.cursor);
            EXPECT_EQ(run.Cursor().row, kRow);
            EXPECT_TRUE(run.Cursor().visible);
        } else {
            EXPECT_FALSE(run.stopped);
        }
        EXPECT_EQ(value, c.result);
        EXPECT_FALSE(std::signbit(value) && value == 0.0);
    }
}

TEST(EditReal, AValueTooLongForItsTextIsAnInternalError) {
    for (double value : {1e30, -1e25, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        double v = value;
        const FormRun run = RunForm("<Enter>", [&](Machine& m, WindowHandle w) {
            try {
                EditReal(m, w, v, kColumn, kRow, 7, 3, false);
                ADD_FAILURE() << "no stop";
            } catch (const ProgramStop& stop) {
                EXPECT_NE(std::string(stop.what()).find("Internal error"), std::string::npos);
            }
        });
        EXPECT_EQ(run.console->KeysRead(), 0u);
    }
    // The longest text that fits is shown whole, past the field's edge.
    double v = 123456789012345.0;  // 15 digits, '.', 5 decimals: 21 characters
    const FormRun run = RunForm("<Enter>", [&](Machine& m, WindowHandle w) {
        EditReal(m, w, v, kColumn, kRow, 7, 5, false);
    });
    EXPECT_EQ(run.Text(kColumn, kRow, 21), "123456789012345.00000");
    EXPECT_EQ(v, 123456789012345.0);
}

TEST(EditCardinal, EditsADigitAndKeepsTheValueOnBlanksAndEscape) {
    struct Case {
        std::uint16_t value;
        int width;
        const char* keys;
        const char* shown;
        int cursor;
        std::uint16_t result;
    };
    const Case cases[] = {
        {4, 1, "", "4", 0, 4},
        {4, 1, "2", "2", 0, 4},
        {4, 1, "2 <Enter>", "2", kStillEditing, 2},
        {4, 1, "<Space> <Enter>", " ", kStillEditing, 4},
        {4, 1, "2 <Esc>", "2", kStillEditing, 4},
        {4, 1, "x + <Enter>", "4", kStillEditing, 4},
        {4, 1, "<Right> <Left> <End> <Home>", "4", 0, 4},
        // Wider fields: the cursor starts on the first position; blanks only lead.
        {7, 3, "", "  7", 0, 7},
        {123, 3, "1 <Space>", "123", 1, 123},
        {123, 3, "<Space> <Space> 5", "  5", 0, 123},
        {123, 3, "<Left>", "123", 2, 123},
        {123, 3, "<End> <Right>", "123", 0, 123},
        {123, 3, "9 9 9 <Enter>", "999", kStillEditing, 999},
        {0, 5, "6 5 5 3 6 <Enter>", "65536", kStillEditing, 0},   // above 65535
        {0, 5, "6 5 5 3 5 <Enter>", "65535", kStillEditing, 65535},
        {7, 3, "<Enter>", "  7", kStillEditing, 7},               // a leading blank is not a digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " width " << c.width << " keys " << c.keys);
        std::uint16_t value = c.value;
        const FormRun run = RunForm(c.keys, [&](Machine& m, WindowHandle w) {
            EditCardinal(m, w, value, kColumn, kRow, c.width);
        });
        const std::string shown = c.shown;
        EXPECT_EQ(run.Text(kColumn, kRow, static_cast<int>(shown.size())), shown) << run.Dump();
        if (c.cursor != kStillEditing) {
            ASSERT_TRUE(run.stopped);
            EXPECT_EQ(run.Cursor().column, kColumn + c.cursor);
        } else {
            EXPECT_FALSE(run.stopped);
        }
        EXPECT_EQ(value, c.result);
    }
}

TEST(EditChars, PolarityFieldTakesOnlyItsCharacters) {
    struct Case {
        const char* keys;
        char shown;
        int cursor;
        char result;
    };
    const Case cases[] = {
        {"-", '-', 0, '-'},
        {"- <Enter>", '-', kStillEditing, '-'},
        {"- <Esc>", '-', kStillEditing, '+'},  // the screen keeps the typed '-'
        {"x 1 <Enter>", '+', kStillEditing, '+'},
        {"<Right> <End> <Left>", '+', 0, '+'},
        {"- + <Enter>", '+', kStillEditing, '+'},
    };
    const CharSet polarity = MakeCharSet("+-");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        char text[2] = {'+', '\0'};
        const FormRun run = RunForm(c.keys, [&](Machine& m, WindowHandle w) {
            EditChars(m, w, text, 1, kColumn, kRow, polarity);
        });
        EXPECT_EQ(run.Text(kColumn, kRow, 1), std::string(1, c.shown));
        if (c.cursor != kStillEditing) {
            EXPECT_EQ(run.Cursor().column, kColumn + c.cursor);
        }
        EXPECT_EQ(text[0], c.result);
    }
}

TEST(EditChars, LongerTextWrapsAndEscapeRestoresIt) {
    char text[8] = "abcd";
    const FormRun run = RunForm("x y z w v <Esc>", [&](Machine& m, WindowHandle w) {
        EditChars(m, w, text, 4, kColumn, kRow, MakeCharSet("vwxyz"));
    });
    EXPECT_EQ(run.Text(kColumn, kRow, 4), "vyzw");  // the fifth key wrapped to the start
    EXPECT_STREQ(text, "abcd");
}

// The editor borrows the field's window and gives the previous output
// window back, without raising it over the field's window.
TEST(Editors, RestoreTheCurrentOutputWindowUnderneath) {
    const FormRun run = RunForm("7 <Enter>", [&](Machine& m, WindowHandle w) {
        WindowLayer& windows = m.Windows();
        WindowDesc d;
        d.left = 0, d.top = 0, d.right = 79, d.bottom = 10;
        d.backColour = 4;
        const WindowHandle under = windows.Open(d);  // shown and current
        windows.PutOnTop(w);
        std::uint16_t value = 3;
        EditCardinal(m, w, value, kColumn, kRow, 1);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(windows.UsedWindow(), under);
        EXPECT_EQ(windows.TopWindow(), w);
        EXPECT_EQ(windows.Screen()[kRow * kScreenColumns + kColumn].ch, '7');
    });
    EXPECT_FALSE(run.stopped);
}

TEST(Editors, RestoreTheCurrentOutputWindow) {
    const FormRun run = RunForm("<Enter>", [&](Machine& m, WindowHandle w) {
        WindowLayer& windows = m.Windows();
        WindowDesc d;
        d.left = 0, d.top = 24, d.right = 79, d.bottom = 24;
        const WindowHandle other = windows.Open(d);
        windows.Use(other);
        std::uint16_t value = 3;
        EditCardinal(m, w, value, kColumn, kRow, 1);
        EXPECT_EQ(windows.UsedWindow(), other);
    });
    EXPECT_FALSE(run.stopped);
}

// The editors tell Enter from Escape, whatever the text held: an Enter on a
// text that is not a number is still an Enter.
TEST(Editors, TellWhetherTheEditEndedWithEnter) {
    struct Case {
        const char* keys;
        bool entered;
    };
    const Case cases[] = {{"<Enter>", true}, {"<Space> <Enter>", true}, {"2 <Esc>", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        bool cardinal = !c.entered, real = !c.entered, chars = !c.entered;
        const FormRun run = RunForm(std::string(c.keys) + " " + c.keys + " " + c.keys,
                                    [&](Machine& m, WindowHandle w) {
                                        std::uint16_t u = 4;
                                        double d = 12.5;
                                        char text[2] = {'+', '\0'};
                                        cardinal = EditCardinal(m, w, u, kColumn, kRow, 1);
                                        real = EditReal(m, w, d, kColumn, kRow, 7, 3, false);
                                        chars = EditChars(m, w, text, 1, kColumn, kRow,
                                                          MakeCharSet("+-"));
                                    });
        ASSERT_FALSE(run.stopped);
        EXPECT_EQ(cardinal, c.entered);
        EXPECT_EQ(real, c.entered);
        EXPECT_EQ(chars, c.entered);
    }
}

// A field drawn again after an edit looks as its editor starts it, over what
// was typed, and the cursor stays where it was.
TEST(Editors, ShowDrawsTheFieldAsTheEditorStartsIt) {
    const FormRun run = RunForm("9 9 <Esc> 7 <Esc>", [&](Machine& m, WindowHandle w) {
        double d = 12.5;
        std::uint16_t u = 4;
        EditReal(m, w, d, kColumn, kRow, 7, 3, false);
        EditCardinal(m, w, u, kColumn, kRow + 1, 1);
        m.Windows().GotoXY(1, 1);
        ShowReal(m, w, d, kColumn, kRow, 7, 3, false);
        ShowCardinal(m, w, u, kColumn, kRow + 1, 1);
        EXPECT_EQ(m.Windows().Screen()[kRow * kScreenColumns + kColumn + 1].ch, '1');
        EXPECT_EQ(m.Windows().Cursor().column, 1);
        // Wait for one more key, so the screen is presented.
        std::uint16_t more = 0;
        EditCardinal(m, w, more, 30, 1, 1);
    });
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(kColumn, kRow, 7), " 12.500");
    EXPECT_EQ(run.Text(kColumn, kRow + 1, 1), "4");
}

}  // namespace
}  // namespace orvane
