#include "network/circuit.h"

namespace orvane::network {

namespace {

double LossOf(Part part, double value, double dcrPerHenry, double esrOhm) {
    switch (part) {
        case Part::kInductor: return dcrPerHenry * value;
        case Part::kCapacitor: return esrOhm;
        case Part::kResistor: return 0.0;
    }
    return 0.0;
}

}  // namespace

int Circuit::AddNode(std::string name) {
    nodeNames.push_back(std::move(name));
    return static_cast<int>(nodeNames.size()) - 1;
}

int AddLadder(Circuit& circuit, const SectionNetwork& network, const std::string& outputName,
              double dcrPerHenry, double esrOhm) {
    const Ladder elements = AllElements(network);
    // The node each series element leads to; the last one is the driver's.
    int lastSeries = -1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].placement == Placement::kSeries) lastSeries = static_cast<int>(i);
    }
    int node = kSourceNode;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const LadderElement& e = elements[i];
        const double loss = LossOf(e.part, e.value, dcrPerHenry, esrOhm);
        if (e.placement == Placement::kSeries) {
            const int next = static_cast<int>(i) == lastSeries
                                 ? circuit.AddNode(outputName)
                                 : circuit.AddNode(outputName + "_" + std::to_string(i + 1));
            circuit.branches.push_back({e.part, node, next, e.value, loss});
            node = next;
        } else {
            circuit.branches.push_back({e.part, node, kGround, e.value, loss});
        }
    }
    return node;
}

int AddSection(Circuit& circuit, const SectionNetwork& network, const std::string& outputName) {
    const int node = AddLadder(circuit, network, outputName);
    circuit.branches.push_back({Part::kResistor, node, kGround, network.load});
    return node;
}

}  // namespace orvane::network
