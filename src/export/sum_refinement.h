#pragma once

// The sum's figures that lie between grid points, found on the model itself:
// the design evaluated at whatever frequencies a search asks for, so that a
// notch or a fall is where the design puts it, not where the grid happens to
// sample it.

#include <functional>
#include <span>
#include <vector>

#include "model/design.h"

namespace orvane::exporting {

// The level of the acoustic sum at the listener (dB) at each frequency asked.
using SumLevels = std::function<std::vector<double>(std::span<const double> frequencies)>;

// The design's sum through the one evaluation of the curves, that curve alone.
SumLevels SumLevelsOf(const Design& design);

struct LevelAt {
    double hz = 0.0;
    double levelDb = 0.0;
};

// The lowest level between `low` and `high` (Hz, low < high), where the
// sum has one minimum: narrowed on evenly log-spaced points, a few rounds,
// each keeping the neighbours of the lowest point.
LevelAt LowestBetween(const SumLevels& sum, double low, double high);

// Where the sum, falling from `high` down to `low`, first goes under
// `threshold` dB; the sum must be under it at `low` and not at `high`.
// Narrowed as the minimum is, then interpolated in log frequency between
// the last two points, where the sum is a straight line to well within
// the figures' precision.
double CrossingBetween(const SumLevels& sum, double low, double high, double threshold);

}  // namespace orvane::exporting
