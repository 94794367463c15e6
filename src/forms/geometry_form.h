#pragma once

#include "model/design.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Asks for the drivers' acoustic-centre offsets and vertical distances (in
// inches) and the listening distance (in feet) for the layout of the current
// flags, and stores them in `geometry` in feet. The window is hidden again
// when the form returns.
void GeometryForm(Machine& machine, WindowHandle& window, bool dAppolito, bool threeWay,
                  Geometry& geometry);

}  // namespace orvane
