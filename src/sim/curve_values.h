#pragma once

// The numbers behind the graphs at any list of frequencies: every curve the
// frequency graphs draw as a level in dB and a phase in degrees. The levels
// are computed as the sweeps compute the values they turn into screen rows,
// so a curve written out and the rows drawn agree.

#include <array>
#include <span>
#include <vector>

#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "numeric/complex.h"

namespace orvane {

// Slots 0 to 11: the on-axis curves (drivers, crossover sections, ways at the
// listener, each group's sum); 12 to 15 the acoustic sum at the four
// listening angles.
inline constexpr int kOnAxisCurves = 12;

// The complex value of each on-axis slot at the last analysis point (a sum
// slot holds the complex sum of its curves) and which slots the design has:
// in two-way, 3, 7 and 11 are not drawn.
struct PointCurves {
    std::array<Complex, kOnAxisCurves> values{};
    std::array<bool, kOnAxisCurves> present{};
};
PointCurves OnAxisPointCurves(const Design& design, const Analysis& a);

// The phasor the phases at the listener are referred to, as the phase graph
// refers the sum: the tweeter's travel time, in the three-way Standard
// layout the midrange's, which sits on the listening axis.
Complex PhaseReference(const Design& design, const Analysis& a);

struct CurveSample {
    double db = 0.0;
    double degrees = 0.0;
};
using CurveSamples = std::vector<CurveSample>;

// Every curve of the graphs at each frequency, in the curve slots (a
// slot the design has not is empty). Phases at the listener (slots 8 to 15)
// are referred to PhaseReference.
struct CurveSweep {
    std::vector<double> frequencies;
    std::array<CurveSamples, kCurveSlots> slots;
};
// The working values are those of the last frequency and angle computed.
CurveSweep SweepCurves(const Design& design, Analysis& a, std::span<const double> frequencies);

}  // namespace orvane
