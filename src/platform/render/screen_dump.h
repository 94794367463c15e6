#pragma once

#include <optional>
#include <string>

#include "platform/text_screen.h"

namespace orvane {

// The text screen as 25 lines of UTF-8 text, each ended by '\n', the
// code-page-437 characters shown as their Unicode equivalents. Trailing
// blanks (characters 20h and 00h, which both show as U+0020) of each line are
// trimmed, so a dump compares and diffs well; every one of the 25 lines is
// there, blank or not.
std::string ScreenText(const TextCells& cells);

// The text screen as 25 lines of UTF-8 text with ANSI SGR colours, for a
// terminal or a viewer of ANSI files. Every line starts from its first
// cell's colours and ends with a reset; no blanks are trimmed, as they carry
// background colours. Attribute bit 7 is a bright background while `blink`
// is off and blinking (SGR 5) while it is on. With `cursor` given and
// visible, its cell is underlined, as the PC's cursor underlines a cell.
std::string ScreenAnsi(const TextCells& cells, bool blink,
                       std::optional<ScreenCursor> cursor = std::nullopt);

}  // namespace orvane
