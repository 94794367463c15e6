#pragma once

// What the optimizer minimises: how far a crossover's networks, as built
// into the drivers' impedances with the parts' losses, put each way and the
// sum at the listener from the target. The target is the designed response:
// each section's transfer function times its driver at the listener, and
// their sum. Everything that does not depend on the part values (the
// drivers at the listener, their loads with the compensation across them,
// the target) is worked out once, so that an evaluation is each ladder
// solved at the grid's points and the sum formed.
//
// The phase term: near each crossover (from half to twice its frequency)
// the phase difference between the two ways it joins, as built against as
// designed, may be weighted into the error. A phase error of d radians is
// counted as d * 20 / ln 10 dB (1 degree as 0.1516 dB, 6.6 degrees as 1 dB):
// the level error that moves a way's value as far from its target as the
// phase error does (for small errors, |H e^(jd) - H| = |H| d and
// |H e^(x ln10/20) - H| = |H| x ln10/20). Each such point counts
// `phaseWeight` times a level point in the weighted RMS: 0 leaves the phase
// out, 1 weighs a phase point as much as a level point.

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "model/design.h"
#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "optimize/listening_window.h"

namespace orvane::optimize {

using Value = std::complex<double>;

// A weight on the error's points from lowHz up to (not including) highHz.
struct BandWeight {
    double lowHz = 0.0;
    double highHz = 0.0;
    double weight = 1.0;
};

struct ErrorSettings {
    double lowHz = 100.0;
    double highHz = 15000.0;
    std::vector<BandWeight> weights;  // none: every point weighs 1
    // A target file's levels (dB) for the sum at the grid's points
    // (SumTargetOnGrid, target_file.h), followed in shape (FollowSumTarget);
    // empty: the designed sum.
    std::vector<double> sumTargetDb;
    // Every way gets an L-pad, so that the search may move its level: a way
    // the synthesis made none for gets one at 0 dB (a series resistor of
    // 0 ohm and an open shunt: no pad at all until the level moves).
    bool freeLevels = false;
    double phaseWeight = 0.0;  // >= 0: the phase term's weight (above)
    // The sum's target and error over the listening window instead of on
    // the axis (the ways stay on the axis); a target file then gives the
    // window's levels.
    bool listeningWindow = false;
};

// 24 points an octave from lowHz, and highHz itself.
std::vector<double> ErrorGrid(double lowHz, double highHz);

// One way: its whole ladder (reactive elements then the pad), its polarity,
// and at every grid point what is fixed.
struct WayTarget {
    network::Ladder elements;
    std::size_t reactive = 0;  // elements before the pad (its resistors end the ladder)
    double load = 0.0;         // the driver's nominal impedance, ohm: the pad's rule
    bool padAdded = false;     // the pad is freeLevels' own, not the synthesis's
    double lowPassHz = 0.0;    // the section's low-pass corner, 0 without one
    double highPassHz = 0.0;   // its high-pass corner, 0 without one
    bool reversed = false;
    std::vector<Value> loadAdmittance;  // of the driver with its compensation across, siemens
    std::vector<Value> listener;  // the driver at the listener per volt at its terminals
    std::vector<Value> section;   // the designed section
    // Whether the point counts for this way: where its target at the
    // listener is within 20 dB of its highest level in the band (far down
    // its stop band it does not shape the sum), times the band's weight.
    std::vector<double> weight;
};

// The crossover between two adjacent ways (`lower` feeds the lower
// frequencies): its frequency, and the band's weight at the points from
// half to twice it (0 elsewhere).
struct CrossoverPair {
    std::size_t lower = 0;
    std::size_t upper = 0;
    double hz = 0.0;
    std::vector<double> weight;
};

struct NetworkTarget {
    std::vector<double> grid;
    network::Losses losses;
    std::vector<WayTarget> ways;  // in the parts list's order
    std::vector<double> sumDb;    // the sum's target level
    WindowResponses window;       // empty: the sum on the axis
    std::vector<double> sumWeight;
    std::vector<CrossoverPair> crossovers;
    double phaseWeight = 0.0;
    bool freeLevels = false;  // ErrorSettings' freeLevels: every way has a pad
};

// The most ways a design has: a small fixed buffer per grid point.
inline constexpr std::size_t kMostWays = 3;

// The target of a design and its parts list (every section realisable),
// with each driver's compensation across it.
NetworkTarget TargetOf(const Design& design, const network::PartsList& list,
                       const network::DesignLoads& loads, const ErrorSettings& settings);

// The part values of every way, in order: way 0's elements, way 1's, ...
// A pad left out (freeLevels' pad at 0 dB) has a series value of 0 and a
// shunt value of infinity.
using PartValues = std::vector<double>;
PartValues StartValues(const NetworkTarget& target);

// Each way's voltage at its driver (signed by its wiring) at every grid
// point: the ladder solved from the driver back to the source.
std::vector<std::vector<Value>> WayVoltages(const NetworkTarget& target, std::span<const double> values);

// The weighted RMS, in dB, of the level differences between as built and
// the target: every way and the sum, at every grid point that counts; and
// the phase term, when its weight is above 0.
double ErrorDb(const NetworkTarget& target, std::span<const double> values);

// The RMS, in degrees, of the phase differences near the crossovers (as
// built against as designed; the band's weights, not the phase weight):
// what the phase term measures. 0 without a crossover.
double PhaseErrorDeg(const NetworkTarget& target, std::span<const double> values);

// Whether a part is in the circuit: not a pad left out.
bool PartPresent(double value);

}  // namespace orvane::optimize
