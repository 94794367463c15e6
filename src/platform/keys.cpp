#include "platform/keys.h"

#include <array>

namespace orvane {

namespace {

// Set-1 scan codes of the US keyboard by unshifted character; shifted
// characters share their key's code.
constexpr std::array<std::uint8_t, 128> MakeScanTable() {
    std::array<std::uint8_t, 128> t{};
    const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i] != 0; ++i) {
            t[static_cast<unsigned char>(rows[r][i])] = static_cast<std::uint8_t>(first[r] + i);
            t[static_cast<unsigned char>(shifted[r][i])] = static_cast<std::uint8_t>(first[r] + i);
        }
    }
    t[' '] = 0x39;
    t[0x0D] = 0x1C;  // Enter
    t[0x1B] = 0x01;  // Escape
    t[0x08] = 0x0E;  // Backspace
    t[0x09] = 0x0F;  // Tab
    return t;
}

constexpr auto kScanOfChar = MakeScanTable();

}  // namespace

KeyPress KeyForChar(std::uint8_t ch) {
    const std::uint8_t scan = ch < kScanOfChar.size() ? kScanOfChar[ch] : 0;
    return KeyPress{ch, scan};
}

}  // namespace orvane
