#pragma once

#include "core/main_program.h"

namespace orvane {

// F4 on the menu bar: asks each driver's nominal impedance, then lists the
// passive network of every crossover section of the current design (exact
// and E12 values, the departure of the E12 parts, the wiring) in the work
// window until a key is pressed, and leaves the work window hidden.
void OpenPartsWindow(Program& p);

}  // namespace orvane
