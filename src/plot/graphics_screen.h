#pragma once

#include "platform/machine.h"
#include "plot/plot_layout.h"
#include "tui/display.h"

namespace orvane {

// Before every graph: saves the text screen, then switches to the graphics
// mode; on a display without graphics it shows the no-graphics message
// instead. True when the graphics screen is on and the graph can be drawn.
bool EnterGraphics(Machine& machine, DisplayInfo& display, const PlotLayout& layout);

// After the key that ends every graph: back to the text mode, blinking off
// again (setting a text mode turns it on) and the saved text screen restored.
// A text mode that cannot be set ends the program.
void LeaveGraphics(Machine& machine, const DisplayInfo& display, const PlotLayout& layout);

inline constexpr const char* kTextModeLost = "Cannot restore the text mode";

}  // namespace orvane
