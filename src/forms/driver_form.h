#pragma once

#include <span>

#include "model/system_parameters.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Which driver a form is for; also the item of the Driver menu.
using DriverKind = int;
inline constexpr DriverKind kWooferKind = 0;
inline constexpr DriverKind kMidrangeKind = 1;
inline constexpr DriverKind kTweeterKind = 2;

// Asks for one driver's data in the work window, page 1 its low end (for the
// woofer a closed or vented box), page 2 its upper roll-off and piston, and
// leaves the box polynomial (5 elements for the woofer, 3 for the others) and
// the roll-off polynomial consistent with the record. The window is hidden
// again when the form returns.
void DriverForm(Machine& machine, WindowHandle& window, DriverKind kind, DriverData& driver,
                std::span<double> boxPoly, FilterPolynomial& rollOffPoly);

}  // namespace orvane
