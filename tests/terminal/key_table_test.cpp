#include "platform/terminal/key_table.h"

#include <cstdio>
#include <vector>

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

// Alt pairs as the PC BIOS gives them (character 0 and a code of its own).
TEST(KeyTable, AltKeysAreThePcAltPairs) {
    const struct {
        const char* name;
        KeyPress key;
        KeyPress alt;
    } cases[] = {
        {"Alt+x", KeyForChar('x'), {0, 0x2D}},
        {"Alt+Q (shift ignored)", KeyForChar('Q'), {0, 0x10}},
        {"Alt+m", KeyForChar('m'), {0, 0x32}},
        {"Alt+1", KeyForChar('1'), {0, 0x78}},
        {"Alt+0", KeyForChar('0'), {0, 0x81}},
        {"Alt+-", KeyForChar('-'), {0, 0x82}},
        {"Alt+=", KeyForChar('='), {0, 0x83}},
        {"Alt+;", KeyForChar(';'), {0, 0x27}},
        {"Alt+F1", ExtendedKey(kScanF1), {0, 0x68}},
        {"Alt+F10", ExtendedKey(kScanF1 + 9), {0, 0x71}},
        {"Alt+Home", ExtendedKey(kScanHome), {0, 0x97}},
        {"Alt+Up", ExtendedKey(kScanUp), {0, 0x98}},
        {"Alt+Down", ExtendedKey(kScanDown), {0, 0xA0}},
        {"Alt+Delete", ExtendedKey(kScanDelete), {0, 0xA3}},
        {"Alt+blank", KeyForChar(' '), {' ', 0x39}},
    };
    for (const auto& c : cases) {
        const auto alt = AltKey(c.key);
        ASSERT_TRUE(alt.has_value()) << c.name;
        EXPECT_EQ(*alt, c.alt) << c.name;
    }
    for (const KeyPress none : {KeyForChar(kCharEnter), KeyForChar(kCharEscape), KeyForChar(0x09),
                                KeyForChar(0x08), KeyPress{0x03, 0x2E}, KeyPress{0xF8, 0}}) {
        EXPECT_FALSE(AltKey(none)) << int(none.ch);
    }
}

// What arrives in one read: Escape and a key with an Alt pair are that Alt
// key; Escape before another Escape, Enter or at the end stays Escape.
TEST(KeyTable, EscapeAndAKeyInOneReadAreAnAltKey) {
    const KeyPress esc = KeyForChar(kCharEscape);
    const KeyPress enter = KeyForChar(kCharEnter);
    const CursesKey e{false, 0x1B};
    const struct {
        const char* name;
        std::vector<CursesKey> read;
        std::vector<KeyPress> keys;
    } cases[] = {
        {"Alt+x", {e, {false, 'x'}}, {{0, 0x2D}}},
        {"Alt+7", {e, {false, '7'}}, {{0, 0x7E}}},
        {"Alt+F1 as Escape F1", {e, {true, KEY_F(1)}}, {{0, 0x68}}},
        {"Alt+Up as Escape Up", {e, {true, KEY_UP}}, {{0, 0x98}}},
        {"two Escapes", {e, e}, {esc, esc}},
        {"four Escapes", {e, e, e, e}, {esc, esc, esc, esc}},
        {"Escape Enter", {e, {false, '\r'}}, {esc, enter}},
        {"Escape at the end", {{false, 'a'}, e}, {KeyForChar('a'), esc}},
        {"Escape, Escape x", {e, e, {false, 'x'}}, {esc, {0, 0x2D}}},
        {"letters stay letters", {{false, 'x'}, {false, 'y'}}, {KeyForChar('x'), KeyForChar('y')}},
        {"Escape before a key without a pair", {e, {true, KEY_MOUSE}, {false, 'y'}},
         {esc, KeyForChar('y')}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PcKeysOfRead(c.read), c.keys) << c.name;
    }
}

// xterm sends Alt with a cursor or function key as a sequence of its own,
// which curses gives a key code chosen at start-up.
TEST(KeyTable, ModifiedCursorKeysOfTheTerminalAreAltKeys) {
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    ASSERT_TRUE(out != nullptr && in != nullptr);
    SCREEN* screen = newterm("xterm-256color", out, in);
    ASSERT_NE(screen, nullptr);
    keypad(stdscr, TRUE);
    const struct {
        const char* sequence;
        KeyPress alt;
    } cases[] = {
        {"\x1b[1;3A", {0, 0x98}}, {"\x1b[1;3H", {0, 0x97}}, {"\x1b[6;3~", {0, 0xA1}},
        {"\x1b[3;3~", {0, 0xA3}}, {"\x1b[1;3P", {0, 0x68}}, {"\x1b[21;3~", {0, 0x71}},
    };
    for (const auto& c : cases) {
        const int code = key_defined(c.sequence);
        ASSERT_GT(code, 0) << c.sequence + 1;
        const auto key = PcKeyOfCurses(true, code);
        ASSERT_TRUE(key.has_value()) << c.sequence + 1;
        EXPECT_EQ(*key, c.alt) << c.sequence + 1;
    }
    endwin();
    delscreen(screen);
    std::fclose(in);
    std::fclose(out);
}

}  // namespace
}  // namespace orvane
