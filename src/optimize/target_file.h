#pragma once

// A target file for the sum: an FRD file's levels (the sum on the axis at
// the listener, as the Sum graph shows it) put on the error's grid, and the
// target moved to follow them.
//
// The file's absolute level means nothing to the design (a measurement's
// dB SPL, a house curve's 0 dB): its levels are moved so that their mean
// over the band is the designed sum's, and only its shape is followed.
// The ways keep their designed shapes, each moved at every point by the
// file's broad departure from the designed sum (its running median over an
// octave): where the file is the designed sum tilted or shelved, ways that
// meet their targets add up to the file's levels, so the ways' error and
// the sum's pull the same way instead of against each other (held to their
// designed targets, the ways would let the sum follow half a tilt). A
// notch of the designed sum, the ways cancelling at the listener, is
// narrow: the median leaves it out, so a flat file asks the sum to fill it
// without asking each way for a peak there.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "measurement/measured_points.h"
#include "optimize/network_error.h"

namespace orvane::optimize {

// The file's levels (dB, as written) at the grid's points, straight in log
// frequency between the file's points; or, where the file does not reach
// from the grid's first point to its last, why (one line naming the band
// and the file's range).
std::variant<std::vector<double>, std::string> SumTargetOnGrid(
    const measurement::MeasuredPoints& file, std::span<const double> grid, std::string_view fileName);

// The target made to follow `levels` (on its grid, as SumTargetOnGrid gives
// them): the sum's target the levels moved to the designed sum's mean, and
// each way's target moved by the broad departure of the sum's.
void FollowSumTarget(NetworkTarget& target, std::span<const double> levels);

}  // namespace orvane::optimize
