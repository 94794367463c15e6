#pragma once

#include "model/design.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// Which driver a form is for; also the item of the Driver menu.
using DriverKind = int;
inline constexpr DriverKind kWooferKind = 0;
inline constexpr DriverKind kMidrangeKind = 1;
inline constexpr DriverKind kTweeterKind = 2;

// Asks for the data of one driver of `drivers` in the work window, page 1
// its low end (for the woofer a closed or vented box), page 2 its upper
// roll-off and piston, and leaves its box polynomial (5 elements for the
// woofer, 3 for the others) and its roll-off polynomial consistent with its
// record. The other drivers are not touched. The window is hidden again when
// the form returns.
void DriverForm(Machine& machine, WindowHandle& window, DriverKind kind, Drivers& drivers);

}  // namespace orvane
