#pragma once

#include <functional>

#include "core/main_program.h"

namespace orvane {

// Everything around one graph: the work window out of the way, the graphics
// screen on (or the no-graphics message), a blank graph window for the time
// of the graph, the drawing, a key, and the text screen back as it was. On a
// display without graphics nothing is drawn, but the key is still awaited.
// F1 shows the graphs' help on the text screen and then the graph again.
void ShowGraph(Program& p, const std::function<void(Graphics&)>& draw);

// The pattern prompt: asks for a frequency, offering `offered` each time; a
// frequency of 0 (or below) is asked again.
double AskPatternFrequency(Program& p, double offered);

// "Graph" on the menu bar: runs the main sweep, then the Graph menu until ESC.
void RunGraphCommand(Program& p);

}  // namespace orvane
