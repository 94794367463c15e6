#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "tui/display.h"

namespace orvane {

// Waits for one key and returns its character and scan code; whatever else
// was typed ahead is discarded.
KeyPress ReadKeyCode(Machine& machine);

// One key as the form editors take it: an ordinary key gives its character
// (ordinary true), an extended key its scan code (ordinary false).
struct FormKey {
    std::uint8_t code = 0;
    bool ordinary = false;
};
FormKey ReadKey(Machine& machine);

// Waits for one key and discards it.
void WaitKey(Machine& machine);

// Discards every key typed ahead.
void FlushKeyboard(Machine& machine);

inline constexpr int kMessageLineMax = 60;

// Shows `count` lines in a framed box at (column, row) until a key is pressed,
// then puts the screen back as it was. Every line is written with the first
// line's length.
void MessageBox(Machine& machine, const DisplayInfo& display,
                std::span<const std::string_view> lines, int count, int column, int row);

// The same box with every line `width` long (padded or cut, at most
// kMessageLineMax) and `title` in its top edge; the state is the caller's.
void ShowMessageBox(Machine& machine, const DisplayInfo& display,
                    std::span<const std::string_view> lines, int width, int column, int row,
                    std::string_view title);

// The fixed message about a display without graphics (columns 40 to 78,
// rows 9 to 12).
void NoGraphicsMessage(Machine& machine, const DisplayInfo& display);

}  // namespace orvane
