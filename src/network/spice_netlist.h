#pragma once

#include <string>

#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"

namespace orvane::network {

enum class NetlistValues { kExact, kRounded };

// The whole crossover as a SPICE netlist: a 1 V AC source at node "in",
// every section's ladder from it, each driver a resistor of its nominal
// impedance across the node named after it ("woofer", "midrange",
// "tweeter"), an AC sweep from 10 Hz to 20 kHz at 48 points an octave and a
// print of each driver node's level (dB) and phase (radians). A reversed driver
// is wired like the others; its section is the negative of its node's
// voltage, as a comment says. Unrealisable sections are left out with a
// comment giving the reason.
//
// With the drivers' loads, each driver with an equivalent circuit is that
// circuit (Re, Le, then Res, Lces and Cmes across the motional node, and a
// vented box's branch), with its compensation across its terminals when
// `compensated`, and every inductor and capacitor carries its loss as a
// resistor in series, so that ngspice gives the voltages as built. A driver
// with a measured impedance stays its nominal resistor, as a comment says.
struct NetlistLoads {
    const DesignLoads* loads = nullptr;  // none: every driver its nominal resistor
    Losses losses;
    bool compensated = true;
};
std::string SpiceNetlist(const PartsList& list, NetlistValues values = NetlistValues::kExact,
                         const NetlistLoads& real = {});

}  // namespace orvane::network
