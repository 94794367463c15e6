#pragma once

#include <string>
#include <vector>

#include "network/ladder.h"

namespace orvane::network {

// An element between two nodes of a circuit.
struct Branch {
    Part part = Part::kResistor;
    int from = 0;
    int to = 0;
    double value = 0.0;  // henry, farad, ohm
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

}  // namespace orvane::network
