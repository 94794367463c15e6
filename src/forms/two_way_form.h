#pragma once

#include "model/design.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Asks for the two-way crossover (frequency, underlaps in percent, type,
// order, dip or peak, high-pass polarity) in the work window and designs
// `polynomialA` for it. Of `crossover` it writes the order, the first
// polynomial and the two-way fields; the three-way fields stay as they
// are. The window is hidden again when the form returns.
void TwoWayCrossoverForm(Machine& machine, WindowHandle& window, Crossover& crossover);

}  // namespace orvane
