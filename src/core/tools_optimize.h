#pragma once

#include "core/main_program.h"

namespace orvane {

// The Tools window's Optimize: the crossover's parts (at F4's impedances and
// series) optimised into the drivers' impedances, the errors before, at the
// optimum and rounded said, then the rounded parts shown as the F4 list.
void OpenOptimize(Program& p);

}  // namespace orvane
