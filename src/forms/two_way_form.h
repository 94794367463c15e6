#pragma once

#include <cstdint>

#include "design/filter_polynomial.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Asks for the two-way crossover (frequency, underlaps in percent, type,
// order, dip or peak, high-pass polarity) in the work window and designs
// `xoPolyA` for it. The window is hidden again when the form returns.
void TwoWayCrossoverForm(Machine& machine, WindowHandle& window, std::uint16_t& xoOrder,
                         std::uint8_t& xo2Type, FilterPolynomial& xoPolyA,
                         double& xo2HighPolarity, double& xo2DipPeak, double& xo2Frequency,
                         double& xo2LowUnderlap, double& xo2HighUnderlap);

}  // namespace orvane
