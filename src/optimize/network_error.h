#pragma once

// What the optimizer minimises: how far a crossover's networks, as built
// into the drivers' impedances with the parts' losses, put each way and the
// sum at the listener from the target. The target is the designed response:
// each section's transfer function times its driver at the listener, and
// their sum. Everything that does not depend on the part values (the
// drivers at the listener, their loads with the compensation across them,
// the target) is worked out once, so that an evaluation is each ladder
// solved at the grid's points and the sum formed.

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
};

// 24 points an octave from lowHz, and highHz itself.
std::vector<double> ErrorGrid(double lowHz, double highHz);

// One way: its whole ladder (reactive elements then the pad), its polarity,
// and at every grid point what is fixed.
struct WayTarget {
    network::Ladder elements;
    bool reversed = false;
    std::vector<Value> loadAdmittance;  // of the driver with its compensation across, siemens
    std::vector<Value> listener;  // the driver at the listener per volt at its terminals
    std::vector<Value> section;   // the designed section
    // Whether the point counts for this way: where its target at the
    // listener is within 20 dB of its highest level in the band (far down
    // its stop band it does not shape the sum), times the band's weight.
    std::vector<double> weight;
};

struct NetworkTarget {
    std::vector<double> grid;
    network::Losses losses;
    std::vector<WayTarget> ways;  // in the parts list's order
    std::vector<double> sumDb;    // the sum's target level
    std::vector<double> sumWeight;
};

// The target of a design and its parts list (every section realisable),
// with each driver's compensation across it.
NetworkTarget TargetOf(const Design& design, const network::PartsList& list,
                       const network::DesignLoads& loads, const ErrorSettings& settings);

// The part values of every way, in order: way 0's elements, way 1's, ...
using PartValues = std::vector<double>;
PartValues StartValues(const NetworkTarget& target);

// Each way's voltage at its driver (signed by its wiring) at every grid
// point: the ladder solved from the driver back to the source.
std::vector<std::vector<Value>> WayVoltages(const NetworkTarget& target, std::span<const double> values);

// The weighted RMS, in dB, of the level differences between as built and
// the target: every way and the sum, at every grid point that counts.
double ErrorDb(const NetworkTarget& target, std::span<const double> values);

}  // namespace orvane::optimize
