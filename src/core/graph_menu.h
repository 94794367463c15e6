#pragma once

#include "core/main_program.h"

namespace orvane {

// "Graph" on the menu bar: runs the main sweep, then the Graph menu until ESC.
void RunGraphCommand(Program& p);

}  // namespace orvane
