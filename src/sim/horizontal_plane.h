#pragma once

// The sum in the horizontal plane of the listening axis, all the way round:
// the horizontal polar at one frequency and the polar map over frequency.

#include <span>
#include <vector>

#include "model/design.h"
#include "sim/direction_sweep.h"

namespace orvane {

// The angles of a full circle from -180 to +180 degrees in `count` equal
// steps (count >= 2; both ends included).
std::vector<double> FullCircleDegrees(int count);

// The level in dB at `frequency` at each horizontal angle (degrees).
std::vector<double> HorizontalPolarLevels(const Design& design, double frequency,
                                          std::span<const double> degrees);

// The level in dB at each horizontal angle (one row each) and frequency.
DirectionLevels HorizontalMap(const Design& design, std::span<const double> frequencies,
                              std::span<const double> degrees);

}  // namespace orvane
