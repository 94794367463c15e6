#pragma once

#include <array>

#include "model/curve_store.h"

namespace orvane {

// Where the analysis looks, fixed at start-up: the frequency grid of the
// graphs and the listening angles. Settings only; the sweeps hand back what
// they work out instead of leaving it here.
struct Analysis {
    std::array<double, 4> offAxisAngles{};  // radians; the first is the on-axis angle
    double gridRatio = 0.0;                 // between neighbouring grid frequencies
    // The grid frequencies, 10 Hz times gridRatio^i, worked out once: every
    // sweep visits them all.
    std::array<double, kGridPoints> grid{};
};

// The listening angles (0, -15, +15 and +30 degrees), the grid ratio
// 2000^(1/64) and its grid.
Analysis DefaultAnalysis();

}  // namespace orvane
