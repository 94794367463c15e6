#pragma once

#include <functional>

#include "core/main_program.h"
#include "platform/graphics.h"

namespace orvane {

// Everything around one graph: the work window out of the way, the graphics
// screen on (or the no-graphics message), `draw` on a blank graph window, a
// key, and the text screen back as it was.
void ShowGraph(Program& p, const std::function<void(Graphics&)>& draw);

// "Graph" on the menu bar: runs the main sweep, then the Graph menu until ESC.
void RunGraphCommand(Program& p);

}  // namespace orvane
