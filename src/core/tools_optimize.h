#pragma once

#include "core/main_program.h"

namespace orvane {

// The Tools window's Optimize: a first screen of what the search frees (the
// parts not locked, and the levels and crossovers when the design's
// [optimize] keys free them), the band, the target, F4's series and the
// parts it starts from; Enter runs the search orvane-export --optimize runs
// (F4's impedances and series, the drivers' impedance files) under a
// progress bar that ESC stops, keeping the best so far; then the errors, the
// rounded parts as the F4 list, and the question whether to keep them in
// the design (Y sets the program's stored parts). ESC on the first screen,
// or N, leaves the design as it was.
void OpenOptimize(Program& p);

}  // namespace orvane
