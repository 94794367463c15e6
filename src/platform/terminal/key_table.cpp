#include "platform/terminal/key_table.h"

#include <array>
#include <string_view>
#include <utility>

#include <ncursesw/curses.h>

#include "platform/cp437.h"

namespace orvane {

namespace {

constexpr std::uint8_t kCharBackspace = 0x08;
constexpr std::uint8_t kCharTab = 0x09;

// Curses key codes of the extended keys and their PC scan codes; the keypad's
// corner keys act as the cursor block's Home, PgUp, End and PgDn.
constexpr std::array<std::pair<int, std::uint8_t>, 15> kExtendedKeys = {{
    {KEY_HOME, kScanHome},   {KEY_UP, kScanUp},       {KEY_PPAGE, kScanPgUp},
    {KEY_LEFT, kScanLeft},   {KEY_RIGHT, kScanRight}, {KEY_END, kScanEnd},
    {KEY_DOWN, kScanDown},   {KEY_NPAGE, kScanPgDn},  {KEY_IC, kScanInsert},
    {KEY_DC, kScanDelete},   {KEY_A1, kScanHome},     {KEY_A3, kScanPgUp},
    {KEY_C1, kScanEnd},      {KEY_C3, kScanPgDn},     {KEY_LL, kScanEnd},
}};

// Alt held with a cursor key, as terminfo names the key codes of xterm's
// modified keys (the 3 is Alt); curses numbers them anew for each terminal.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 10> kAltCursorKeys = {{
    {"kHOM3", kScanHome}, {"kUP3", kScanUp},     {"kPRV3", kScanPgUp}, {"kLFT3", kScanLeft},
    {"kRIT3", kScanRight}, {"kEND3", kScanEnd},  {"kDN3", kScanDown},  {"kNXT3", kScanPgDn},
    {"kIC3", kScanInsert}, {"kDC3", kScanDelete},
}};

// xterm's Alt+F1 to Alt+F10 are F49 to F58.
constexpr int kAltFunctionKeys = 48;

std::optional<KeyPress> AltKeyOfKeyCode(int code) {
    if (code >= KEY_F(1 + kAltFunctionKeys) && code <= KEY_F(10 + kAltFunctionKeys)) {
        return AltKey(ExtendedKey(static_cast<std::uint8_t>(kScanF1 + (code - KEY_F(1 + kAltFunctionKeys)))));
    }
    const char* name = keyname(code);
    if (name == nullptr) return std::nullopt;
    for (const auto& [terminfo, scan] : kAltCursorKeys) {
        if (terminfo == name) return AltKey(ExtendedKey(scan));
    }
    return std::nullopt;
}

std::optional<KeyPress> PcKeyOfKeyCode(int code) {
    for (const auto& [curses, scan] : kExtendedKeys) {
        if (curses == code) return ExtendedKey(scan);
    }
    // F1 to F10 have consecutive scan codes from 3Bh.
    if (code >= KEY_F(1) && code <= KEY_F(10)) {
        return ExtendedKey(static_cast<std::uint8_t>(kScanF1 + (code - KEY_F(1))));
    }
    if (code == KEY_ENTER) return KeyForChar(kCharEnter);
    if (code == KEY_BACKSPACE) return KeyForChar(kCharBackspace);
    return AltKeyOfKeyCode(code);
}

std::optional<KeyPress> PcKeyOfChar(int code) {
    switch (code) {
        case '\r':
        case '\n': return KeyForChar(kCharEnter);
        case 0x7F:
        case kCharBackspace: return KeyForChar(kCharBackspace);
        case kCharTab:
        case kCharEscape: return KeyForChar(static_cast<std::uint8_t>(code));
        default: break;
    }
    if (code >= 0x20 && code < 0x7F) return KeyForChar(static_cast<std::uint8_t>(code));
    // Ctrl+letter: the control character with the letter key's scan code.
    if (code >= 0x01 && code <= 0x1A) {
        return KeyPress{static_cast<std::uint8_t>(code),
                        KeyForChar(static_cast<std::uint8_t>('a' + code - 1)).scan};
    }
    // Other characters the PC could type (accented letters, the degree sign)
    // arrive as their code-page-437 byte, as with Alt and the keypad.
    if (code >= 0x80) {
        const std::uint8_t pc = UnicodeToCp437(static_cast<char32_t>(code));
        if (pc >= 0x80) return KeyPress{pc, 0};
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> PcKeyOfCurses(bool isKeyCode, int code) {
    return isKeyCode ? PcKeyOfKeyCode(code) : PcKeyOfChar(code);
}

std::vector<KeyPress> PcKeysOfRead(std::span<const CursesKey> read) {
    std::vector<KeyPress> keys;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto key = PcKeyOfCurses(read[i].isKeyCode, read[i].code);
        if (!key) continue;
        const bool escape = !read[i].isKeyCode && read[i].code == kCharEscape;
        if (escape && i + 1 < read.size()) {
            const auto next = PcKeyOfCurses(read[i + 1].isKeyCode, read[i + 1].code);
            const auto alt = next ? AltKey(*next) : std::nullopt;
            if (alt) {
                keys.push_back(*alt);
                ++i;
                continue;
            }
        }
        keys.push_back(*key);
    }
    return keys;
}

}  // namespace orvane
