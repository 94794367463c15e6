#include "platform/terminal/key_table.h"

#include <ncursesw/curses.h>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct KeyCase {
    const char* name;
    bool isKeyCode;
    int code;
    KeyPress expected;
};

TEST(KeyTable, TerminalKeysBecomePcPairs) {
    const KeyCase cases[] = {
        {"F1", true, KEY_F(1), {0, 0x3B}},
        {"F10", true, KEY_F(10), {0, 0x44}},
        {"Home", true, KEY_HOME, {0, 0x47}},
        {"Up", true, KEY_UP, {0, 0x48}},
        {"PgUp", true, KEY_PPAGE, {0, 0x49}},
        {"Left", true, KEY_LEFT, {0, 0x4B}},
        {"Right", true, KEY_RIGHT, {0, 0x4D}},
        {"End", true, KEY_END, {0, 0x4F}},
        {"Down", true, KEY_DOWN, {0, 0x50}},
        {"PgDn", true, KEY_NPAGE, {0, 0x51}},
        {"Insert", true, KEY_IC, {0, 0x52}},
        {"Delete", true, KEY_DC, {0, 0x53}},
        {"keypad Home", true, KEY_A1, {0, 0x47}},
        {"keypad Enter", true, KEY_ENTER, {0x0D, 0x1C}},
        {"Backspace key", true, KEY_BACKSPACE, {0x08, 0x0E}},
        {"Enter (CR)", false, '\r', {0x0D, 0x1C}},
        {"Enter (LF)", false, '\n', {0x0D, 0x1C}},
        {"Escape", false, 0x1B, {0x1B, 0x01}},
        {"DEL as Backspace", false, 0x7F, {0x08, 0x0E}},
        {"Tab", false, '\t', {0x09, 0x0F}},
        {"letter", false, 'g', {'g', 0x22}},
        {"capital", false, 'G', {'G', 0x22}},
        {"digit", false, '7', {'7', 0x08}},
        {"minus", false, '-', {'-', 0x0C}},
        {"blank", false, ' ', {' ', 0x39}},
        {"Ctrl+C", false, 0x03, {0x03, 0x2E}},
        {"degree sign", false, 0xB0, {0xF8, 0}},
    };
    for (const auto& c : cases) {
        const auto key = PcKeyOfCurses(c.isKeyCode, c.code);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.expected) << c.name;
    }
}

TEST(KeyTable, KeysWithoutAPcPairAreSkipped) {
    EXPECT_FALSE(PcKeyOfCurses(true, KEY_RESIZE));
    EXPECT_FALSE(PcKeyOfCurses(true, KEY_MOUSE));
    EXPECT_FALSE(PcKeyOfCurses(true, KEY_F(20)));
    EXPECT_FALSE(PcKeyOfCurses(false, 0x4E2D));  // a CJK character
    EXPECT_FALSE(PcKeyOfCurses(false, 0x1C));
}

}  // namespace
}  // namespace orvane
