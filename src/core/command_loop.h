#pragma once

#include "core/main_program.h"

namespace orvane {

// Selects from the menu bar and runs the chosen command, until ESC on the bar.
void CommandLoop(Program& p);

}  // namespace orvane
