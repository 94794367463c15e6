#pragma once

// The Spinorama graph: on axis, listening window, early reflections and
// sound power on the classic dB scale, and the two directivity indices on a
// scale of their own (0 dB on the bottom line, 3 dB a grid line, labelled
// down the right edge).

#include "platform/graphics.h"
#include "plot/plot_layout.h"
#include "sim/spin_curves.h"

namespace orvane {

// `set` over the graphs' grid (65 points).
void DrawSpinGraph(Graphics& g, const PlotLayout& layout, const SpinSet& set);

// The colours of the two indices: light green and white, or the one colour
// of a monochrome display.
int IndexColour(const PlotLayout& layout, int index);

}  // namespace orvane
