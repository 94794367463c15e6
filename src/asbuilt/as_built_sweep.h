#pragma once

// The design as built: the parts list's networks loaded by the drivers'
// impedances (network/) in place of the designed sections in the one
// evaluation of the curves (sim/), so that each way and the sum at the
// listener are as built, with the driver's response as ever.

#include <span>
#include <vector>

#include "model/design.h"
#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "sim/sweeps.h"

namespace orvane::asbuilt {

struct DesignAsBuilt {
    // Each section's way (in the parts list's order), their sum and the
    // amplifier's load, at the sweep's frequencies.
    network::AsBuiltResponse network;
    // The curves with the crossover as built: the crossover curves are the
    // voltages at the drivers, the listener's ways and sum as built.
    CurveSweep sweep;
};

// The rounded parts of `list` (every section realisable: AllRealisable),
// with the compensation when `compensated`, at `frequencies`.
DesignAsBuilt SweepAsBuilt(const Design& design, const network::PartsList& list,
                           const network::DesignLoads& loads, std::span<const double> frequencies,
                           CurveRequest curves, bool compensated = true);

}  // namespace orvane::asbuilt
