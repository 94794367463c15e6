#pragma once

#include <optional>

#include "platform/keys.h"

namespace orvane {

// The PC key for what curses' get_wch delivered: `isKeyCode` when it returned
// KEY_CODE_YES (a function or cursor key), else `code` is a character.
// Nothing for keys the PC keyboard has no pair for (they are skipped), and for
// KEY_RESIZE, which is not a key.
std::optional<KeyPress> PcKeyOfCurses(bool isKeyCode, int code);

}  // namespace orvane
