#pragma once

// The horizontal polar graph: the classic polar graph's grid, rings and
// scale, with the pattern all the way round (-180 to +180 degrees, 0
// pointing right, positive angles upwards).

#include <span>

#include "platform/graphics.h"
#include "plot/plot_layout.h"

namespace orvane {

// The angles the graph is drawn at: -180 to +180 degrees in steps of 1.8,
// the classic pattern's step.
inline constexpr int kFullPolarAngles = 201;

// `levels` in dB at FullCircleDegrees(kFullPolarAngles); the frequency is
// written in the top left corner with the plane's name.
void DrawFullPolar(Graphics& g, PlotLayout& layout, std::span<const double> degrees,
                   std::span<const double> levels, double frequency);

}  // namespace orvane
