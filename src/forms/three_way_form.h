#pragma once

#include "model/design.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Asks for the three-way crossover (type, order, the polarities the order
// leaves free, the two crossover frequencies with enough spread) in the work
// window and runs the three-way design, which writes the section polynomials
// and gains into `crossover`; the two-way fields stay as they are. The window
// is hidden again when the form returns.
void ThreeWayCrossoverForm(Machine& machine, WindowHandle& window, Crossover& crossover);

}  // namespace orvane
