#include "platform/render/screen_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace orvane {
namespace {

void Put(TextCells& cells, int column, int row, std::string_view text, std::uint8_t attr = 0x07) {
    for (char c : text) {
        cells[static_cast<std::size_t>(row) * kScreenColumns + column++] =
            Cell{static_cast<std::uint8_t>(c), attr};
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ScreenText, GivesTwentyFiveTrimmedUtf8Lines) {
    TextCells cells{};
    Put(cells, 0, 0, "\xC9\xCD\xBB");      // double frame corner and line
    Put(cells, 10, 3, "Freq 50\xF8  ");  // degree sign, trailing blanks
    cells[24 * kScreenColumns + 79] = Cell{0, 0x07};  // 00h shows as a blank
    const std::string text = ScreenText(cells);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "\u2554\u2550\u2557");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[3], "          Freq 50\u00B0");
    EXPECT_EQ(lines[24], "");
    EXPECT_EQ(text.back(), '\n');
}

TEST(ScreenAnsi, ColoursCellsInAnsiOrderWithBit7AsBrightBackgroundOrBlink) {
    TextCells cells{};
    for (auto& c : cells) c = Cell{' ', MakeAttr(7, 0)};
    Put(cells, 0, 0, "A", MakeAttr(14, 1));  // yellow on blue
    Put(cells, 1, 0, "B", 0xF4);             // red on white (bit 7 set)
    Put(cells, 2, 0, "C", MakeAttr(3, 6));   // cyan on brown

    const auto bright = Lines(ScreenAnsi(cells, false));
    ASSERT_EQ(bright.size(), 25u);
    const std::string start = "\x1b[0;93;44mA\x1b[0;31;107mB\x1b[0;36;43mC\x1b[0;37;40m ";
    EXPECT_EQ(bright[0].substr(0, start.size()), start);
    EXPECT_TRUE(bright[0].ends_with("\x1b[0m"));

    const auto blinking = Lines(ScreenAnsi(cells, true));
    EXPECT_NE(blinking[0].find("\x1b[0;31;47;5mB"), std::string::npos) << blinking[0];
}

TEST(ScreenAnsi, UnderlinesTheCursorCellOnlyWhenVisible) {
    TextCells cells{};
    const std::string marked = ScreenAnsi(cells, false, ScreenCursor{5, 2, true});
    EXPECT_NE(Lines(marked)[2].find("\x1b[0;37;40;4m "), std::string::npos);
    EXPECT_EQ(marked.find(";4m"), marked.rfind(";4m")) << "one cell marked";
    EXPECT_EQ(ScreenAnsi(cells, false, ScreenCursor{5, 2, false}).find(";4m"), std::string::npos);
}

}  // namespace
}  // namespace orvane
