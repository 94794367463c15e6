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

// Scan codes of the digit row (1 to 0, -, =) and what Alt makes of them.
constexpr std::uint8_t kScanDigitOne = 0x02;
constexpr std::uint8_t kScanEquals = 0x0D;
constexpr std::uint8_t kAltDigitRowShift = 0x76;  // Alt+1 78h
constexpr std::uint8_t kAltFunctionShift = 0x2D;  // Alt+F1 68h
constexpr std::uint8_t kAltCursorShift = 0x50;    // Alt+Home 97h

constexpr std::uint8_t kScanF10 = kScanF1 + 9;

bool IsCursorBlockKey(std::uint8_t scan) {
    switch (scan) {
        case kScanHome:
        case kScanUp:
        case kScanPgUp:
        case kScanLeft:
        case kScanRight:
        case kScanEnd:
        case kScanDown:
        case kScanPgDn:
        case kScanInsert:
        case kScanDelete: return true;
        default: return false;
    }
}

std::optional<KeyPress> AltOfExtended(std::uint8_t scan) {
    if (scan >= kScanF1 && scan <= kScanF10) {
        return ExtendedKey(static_cast<std::uint8_t>(scan + kAltFunctionShift));
    }
    if (IsCursorBlockKey(scan)) return ExtendedKey(static_cast<std::uint8_t>(scan + kAltCursorShift));
    return std::nullopt;
}

}  // namespace

KeyPress KeyForChar(std::uint8_t ch) {
    const std::uint8_t scan = ch < kScanOfChar.size() ? kScanOfChar[ch] : 0;
    return KeyPress{ch, scan};
}

std::optional<KeyPress> AltKey(KeyPress key) {
    if (key.ch == 0) return AltOfExtended(key.scan);
    if (key.ch == ' ') return KeyForChar(' ');
    if (key.ch <= ' ' || key.ch >= 0x7F || key.scan == 0) return std::nullopt;
    if (key.scan >= kScanDigitOne && key.scan <= kScanEquals) {
        return ExtendedKey(static_cast<std::uint8_t>(key.scan + kAltDigitRowShift));
    }
    return ExtendedKey(key.scan);
}

}  // namespace orvane
