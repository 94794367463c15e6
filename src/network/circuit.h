#pragma once

#include <string>
#include <vector>

#include "network/ladder.h"

namespace orvane::network {

// An element between two nodes of a circuit. `loss` is a resistance in
// series with an inductor or a capacitor (a coil's DCR, a capacitor's ESR);
// a branch with `load` of 0 or more is an external impedance, given by the
// caller at every frequency (a driver), and its part and value are not read.
struct Branch {
    Part part = Part::kResistor;
    int from = 0;
    int to = 0;
    double value = 0.0;  // henry, farad, ohm
    double loss = 0.0;   // ohm in series
    int load = -1;       // index of the external impedance, or -1
};

// A circuit driven by an ideal 1 V source at node 1 (the amplifier) against
// node 0 (ground). Node names are what a netlist calls them.
struct Circuit {
    std::vector<std::string> nodeNames{"0", "in"};
    std::vector<Branch> branches;

    int AddNode(std::string name);
};

inline constexpr int kGround = 0;
inline constexpr int kSourceNode = 1;

// Adds the section's ladder, pad and the driver as a resistor of its load,
// fed from the source node, and gives the node across the driver.
int AddSection(Circuit& circuit, const SectionNetwork& network, const std::string& outputName);

// The section's ladder and pad only, fed from the source node, each
// inductor with `dcrPerHenry` ohm per henry in series and each capacitor
// with `esrOhm`; gives the node the driver goes across (nothing is put
// across it).
int AddLadder(Circuit& circuit, const SectionNetwork& network, const std::string& outputName,
              double dcrPerHenry = 0.0, double esrOhm = 0.0);

}  // namespace orvane::network
