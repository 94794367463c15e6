#include "network/spice_netlist.h"

#include <cctype>
#include <cstdio>

#include "network/circuit.h"
#include "network/parts_text.h"

namespace orvane::network {

namespace {

std::string NodeOf(Driver driver) {
    std::string name(DriverName(driver));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

// The section's branches with the parts' names, added to the netlist text.
void AppendSection(std::string& text, const SectionParts& parts, NetlistValues values) {
    const SectionNetwork& network = values == NetlistValues::kExact ? parts.exact : parts.rounded;
    Circuit circuit;
    const std::string node = NodeOf(parts.section.driver);
    AddSection(circuit, network, node);
    // Branches come in the order of the parts, then the driver's resistor.
    for (std::size_t i = 0; i < circuit.branches.size(); ++i) {
        const Branch& b = circuit.branches[i];
        const std::string name = i < parts.parts.size() ? parts.parts[i].name : "R" + node;
        text += name + " " + circuit.nodeNames[static_cast<std::size_t>(b.from)] + " " +
                circuit.nodeNames[static_cast<std::size_t>(b.to)] + " " + Number(b.value) + "\n";
    }
}

}  // namespace

std::string SpiceNetlist(const PartsList& list, NetlistValues values) {
    std::string text = "* Passive crossover, ";
    text += values == NetlistValues::kExact ? "exact values" : std::string(SeriesName(list.series)) + " values";
    text += "\n* Each driver is a resistor of its nominal impedance.\n";
    text += "V1 in 0 DC 0 AC 1\n";
    std::string prints;
    for (const SectionParts& parts : list.sections) {
        text += "* " + SectionHeading(parts, list.series) + "\n";
        if (!parts.exact.realisable) continue;
        if (parts.exact.reversed) {
            text += "* the driver is connected reversed: its section is -v(" +
                    NodeOf(parts.section.driver) + ")\n";
        }
        AppendSection(text, parts, values);
        const std::string node = NodeOf(parts.section.driver);
        prints += " vdb(" + node + ") vp(" + node + ")";
    }
    text += ".ac oct 48 10 20k\n";
    if (!prints.empty()) text += ".print ac" + prints + "\n";
    text += ".end\n";
    return text;
}

}  // namespace orvane::network
