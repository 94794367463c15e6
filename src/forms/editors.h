#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/machine.h"
#include "platform/window_layer.h"
#include "tui/keyboard.h"

namespace orvane {

// A set of character codes, one bit per code.
using CharSet = std::bitset<256>;

CharSet MakeCharSet(std::string_view members);

// The field editors. Each makes `window` the current output window, shows the
// field at (column, row) of it (window-relative, from 1), edits it until Enter
// or Escape, and makes the previous output window current again. The screen
// is not redrawn at the end: after Escape, or an Enter on a text that is not
// a number, the field shows what was typed while the value stays as it was.
// Each returns true when the edit ended with Enter and false when it ended
// with Escape, so that a question asked again can tell "keep the old value"
// from "accept what is shown".

// Edits the first `length` characters of `text` in place; Escape puts them
// back as they were.
bool EditChars(Machine& machine, WindowHandle window, std::span<char> text, int length,
               int column, int row, const CharSet& allowed);

// Edits an unsigned integer as a right-aligned number of `width` positions.
bool EditCardinal(Machine& machine, WindowHandle window, std::uint16_t& value, int column,
                  int row, int width);

// Edits a fixed-point real of `width` positions and `decimals` decimals; a
// signed field uses its first position for the sign. A value whose text does
// not fit in 21 characters ends the program with an internal error.
// `firstKey`, a key already read by the caller (a digit that starts typing
// in a list), is taken as the field's first key.
bool EditReal(Machine& machine, WindowHandle window, double& value, int column, int row,
              int width, int decimals, bool isSigned,
              std::optional<FormKey> firstKey = std::nullopt);

// Draw a field as its editor starts it, without editing: a form that puts a
// value back after an edit shows what is now stored. The cursor stays where
// it is.
void ShowCardinal(Machine& machine, WindowHandle window, std::uint16_t value, int column,
                  int row, int width);
void ShowReal(Machine& machine, WindowHandle window, double value, int column, int row,
              int width, int decimals, bool isSigned);

}  // namespace orvane
