#pragma once

#include <string_view>

#include "core/main_program.h"

namespace orvane {

// Says `text` in the message box, its lines broken between words, until a
// key: the answer of a command (a file saved, a refusal, what was written).
void Tell(Program& p, std::string_view text);

}  // namespace orvane
