#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/keys.h"

namespace orvane {

// The PC key for what curses' get_wch delivered: `isKeyCode` when it returned
// KEY_CODE_YES (a function or cursor key), else `code` is a character.
// Nothing for keys the PC keyboard has no pair for (they are skipped), and for
// KEY_RESIZE, which is not a key.
// Alt with a cursor key or F1 to F10 comes as a key code of its own
// (xterm's kUP3, kf49) and gives the PC's Alt pair.
std::optional<KeyPress> PcKeyOfCurses(bool isKeyCode, int code);

// One thing get_wch delivered.
struct CursesKey {
    bool isKeyCode = false;
    int code = 0;
};

// The PC keys of what arrived from the terminal in one read, in order. A
// terminal sends Alt with a key as Escape followed by that key, in one
// write: an Escape followed in the same read by a key that has an Alt pair
// (a printable character, F1 to F10, a cursor key) is that Alt key. An
// Escape followed by another Escape, Enter or a control character stays
// two keys, so quick Escapes are never taken for one.
std::vector<KeyPress> PcKeysOfRead(std::span<const CursesKey> read);

}  // namespace orvane
