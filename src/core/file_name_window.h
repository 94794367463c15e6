#pragma once

// The small windows of the file commands, for every command that asks for a
// file name or a yes/no answer (F2, F3, ESC on the bar, and the tools that
// read or write files): the file-name window and the yes/no question, in the
// forms' colours and frame. Each puts back the window in use and the one on
// top as it closes.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/main_program.h"

namespace orvane {

// A file name typed into the name window titled `title`, the field starting
// with `initialName`; nothing on ESC or a blank name. Blanks at either end
// are not part of the name.
std::string AskFileName(Program& p, std::string_view title, std::string_view initialName = {});

// The answer to a yes/no question: Y, N (either case), or ESC.
enum class Answer { kYes, kNo, kBack };

// Asks `question` (which says "(Y/N)" itself) in a window of its width until
// Y, N or ESC; other keys are ignored. `state` names the question for tests
// and the soak while it waits.
Answer AskYesNo(Program& p, std::string_view question, std::string_view state = "save question");

// A small framed window in the forms' colours over the screen's rows top
// to bottom and columns left to right, titled at its top, in use and
// cleared; it stays until closed.
WindowHandle OpenSmallWindow(Program& p, int top, int bottom, int left, int right,
                             std::string_view title);

// A name as a message shows it: its end, when the whole does not fit `room`.
std::string ShortName(const std::string& name, std::size_t room);

}  // namespace orvane
