#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

// A key as the PC keyboard delivers it: an ordinary key has a non-zero
// character; an extended key has character 0 and is told by its scan code.
struct KeyPress {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    bool operator==(const KeyPress&) const = default;
};

// Scan codes of the extended keys the program knows.
inline constexpr std::uint8_t kScanF1 = 0x3B;
inline constexpr std::uint8_t kScanHome = 0x47;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanPgUp = 0x49;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanRight = 0x4D;
inline constexpr std::uint8_t kScanEnd = 0x4F;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanPgDn = 0x51;
inline constexpr std::uint8_t kScanInsert = 0x52;
inline constexpr std::uint8_t kScanDelete = 0x53;

inline constexpr std::uint8_t kCharEnter = 0x0D;
inline constexpr std::uint8_t kCharEscape = 0x1B;
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanEscape = 0x01;

// The PC pair for an ordinary character typed on a US keyboard (its set-1
// scan code; 0 for a character the keyboard has no key for).
KeyPress KeyForChar(std::uint8_t ch);
inline constexpr KeyPress ExtendedKey(std::uint8_t scan) { return KeyPress{0, scan}; }

// The PC pair for a key held down with Alt. The PC gives character 0 and a
// code of its own, which no menu or editor takes: a letter or another
// character its key's scan code (Alt+x 2Dh), the digit row 78h to 83h, F1 to
// F10 68h to 71h, the cursor block its code plus 50h (Alt+Home 97h). Alt
// with the blank is the blank. Nothing for Enter, Escape, Tab, Backspace and
// the control characters: a terminal sends Alt with them as Escape followed
// by the key, and they are kept as those two keys.
std::optional<KeyPress> AltKey(KeyPress key);

}  // namespace orvane
