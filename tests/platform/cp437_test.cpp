#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvane {
namespace {

TEST(Cp437, KnownCharacters) {
    struct Case {
        std::uint8_t ch;
        char32_t unicode;
        char ascii;
    };
    const Case cases[] = {
        {0x00, U' ', ' '},     {0x01, U'\u263A', '?'}, {0x0F, U'\u263C', '*'}, {0x1F, U'\u25BC', 'v'},
        {'A', U'A', 'A'},      {'~', U'~', '~'},       {0x7F, U'\u2302', '?'}, {0x80, U'\u00C7', 'C'},
        {0x82, U'\u00E9', 'e'}, {0xA5, U'\u00D1', 'N'}, {0xB0, U'\u2591', '#'}, {0xB3, U'\u2502', '|'},
        {0xBA, U'\u2551', '|'}, {0xC4, U'\u2500', '-'}, {0xCD, U'\u2550', '-'}, {0xC9, U'\u2554', '+'},
        {0xBC, U'\u255D', '+'}, {0xC5, U'\u253C', '+'}, {0xDA, U'\u250C', '+'}, {0xD9, U'\u2518', '+'},
        {0xDB, U'\u2588', '#'}, {0xE0, U'\u03B1', 'a'}, {0xE3, U'\u03C0', 'p'}, {0xF8, U'\u00B0', 'o'},
        {0xFA, U'\u00B7', '.'}, {0xFE, U'\u25A0', '#'}, {0xFF, U'\u00A0', ' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(c.ch), c.unicode) << int(c.ch);
        EXPECT_EQ(Cp437ToAscii(c.ch), c.ascii) << int(c.ch);
    }
}

// Every byte has its own character (00h shares the blank with 20h), and the
// ASCII stand-in of every line-drawing character matches its shape.
TEST(Cp437, TableIsOneToOneAndLineDrawingReadsAsPlusMinusBar) {
    for (int i = 1; i < 256; ++i) {
        const auto ch = static_cast<std::uint8_t>(i);
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(ch)), ch) << i;
        const char ascii = Cp437ToAscii(ch);
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << i;
        const char32_t u = Cp437ToUnicode(ch);
        if (u >= 0x2500 && u < 0x2580) {
            const char expected = (u == 0x2500 || u == 0x2550) ? '-' : (u == 0x2502 || u == 0x2551) ? '|' : '+';
            EXPECT_EQ(ascii, expected) << i;
        }
    }
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), 0);  // the euro sign is not in the set
}

// The encoding at the edges of each length, one to four bytes, appended
// after what the string holds.
TEST(Cp437, AppendUtf8EncodesEveryLength) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'\x7F', "\x7F"},           {U'\x80', "\xC2\x80"},         {U'\u00B0', "\xC2\xB0"},
        {U'\u07FF', "\xDF\xBF"},     {U'\u0800', "\xE0\xA0\x80"},   {U'\u2554', "\xE2\x95\x94"},
        {U'\uFFFD', "\xEF\xBF\xBD"}, {U'\U00010000', "\xF0\x90\x80\x80"},
    };
    for (const auto& [c, bytes] : cases) {
        std::string out = "a";
        AppendUtf8(out, c);
        EXPECT_EQ(out, "a" + bytes) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace orvane
