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

constexpr double kHenryPerMh = 1e-3;

std::string Line(const std::string& name, const std::string& from, const std::string& to,
                 double value) {
    return name + " " + from + " " + to + " " + Number(value) + "\n";
}

// The section's ladder with the parts' names (a part with a loss followed
// by its series resistor, "R" and the part's name), added to the netlist
// text; gives the driver's node.
std::string AppendLadder(std::string& text, const SectionParts& parts, NetlistValues values,
                         const Losses& losses) {
    const SectionNetwork& network = values == NetlistValues::kExact ? parts.exact : parts.rounded;
    Circuit circuit;
    const std::string node = NodeOf(parts.section.driver);
    AddLadder(circuit, network, node, losses.dcrPerMh / kHenryPerMh, losses.esrOhm);
    // Branches come in the order of the parts.
    for (std::size_t i = 0; i < circuit.branches.size(); ++i) {
        const Branch& b = circuit.branches[i];
        const std::string& name = parts.parts[i].name;
        const std::string from = circuit.nodeNames[static_cast<std::size_t>(b.from)];
        const std::string to = circuit.nodeNames[static_cast<std::size_t>(b.to)];
        if (b.loss > 0.0) {
            text += Line(name, from, name + "_loss", b.value);
            text += Line("R" + name, name + "_loss", to, b.loss);
        } else {
            text += Line(name, from, to, b.value);
        }
    }
    return node;
}

// A driver's equivalent circuit from its node to ground.
void AppendDriverCircuit(std::string& text, const std::string& node, const DriverCircuit& c) {
    const std::string coil = node + "_coil";
    const std::string motional = node + "_motional";
    text += "* " + node + ": voice coil, then the motional impedance\n";
    if (c.le > 0.0) {
        text += Line("R" + node + "_e", node, coil, c.re);
        text += Line("L" + node + "_e", coil, motional, c.le);
    } else {
        text += Line("R" + node + "_e", node, motional, c.re);
    }
    text += Line("R" + node + "_es", motional, "0", c.res);
    text += Line("L" + node + "_ces", motional, "0", c.lces);
    text += Line("C" + node + "_mes", motional, "0", c.cmes);
    if (!c.vented) return;
    text += "* " + node + ": the box's compliance, losses and port\n";
    text += Line("L" + node + "_ceb", motional, node + "_box", c.lceb);
    text += Line("R" + node + "_el", node + "_box", node + "_port", c.rel);
    text += Line("C" + node + "_mep", node + "_port", "0", c.cmep);
}

// The compensation across the driver's terminals. Series parts commute, so
// the losses of its coil and capacitor are added to its resistor.
void AppendCompensation(std::string& text, const std::string& node, const DriverLoad& load,
                        const Losses& losses) {
    if (load.zobel) {
        text += "* " + node + ": Zobel\n";
        text += Line("R" + node + "_zobel", node, node + "_zobel",
                     load.zobel->resistance + losses.esrOhm);
        text += Line("C" + node + "_zobel", node + "_zobel", "0", load.zobel->capacitance);
    }
    if (load.notch) {
        const Notch& n = *load.notch;
        text += "* " + node + ": notch at the resonance\n";
        text += Line("R" + node + "_notch", node, node + "_notch1",
                     n.resistance + losses.esrOhm + losses.dcrPerMh * n.inductance / kHenryPerMh);
        text += Line("L" + node + "_notch", node + "_notch1", node + "_notch2", n.inductance);
        text += Line("C" + node + "_notch", node + "_notch2", "0", n.capacitance);
    }
}

// The compensation as the list's parts: of the series' values in a netlist
// of the rounded parts, as the parts list gives them and the network as
// built takes them.
DriverLoad CompensationAsListed(DriverLoad load, NetlistValues values, PreferredSeries series) {
    if (values == NetlistValues::kExact) return load;
    if (load.zobel) {
        load.zobel->resistance = RoundToSeries(load.zobel->resistance, series);
        load.zobel->capacitance = RoundToSeries(load.zobel->capacitance, series);
    }
    if (load.notch) {
        load.notch->resistance = RoundToSeries(load.notch->resistance, series);
        load.notch->inductance = RoundToSeries(load.notch->inductance, series);
        load.notch->capacitance = RoundToSeries(load.notch->capacitance, series);
    }
    return load;
}

void AppendDriver(std::string& text, const SectionParts& parts, const std::string& node,
                  const NetlistLoads& real, NetlistValues values, PreferredSeries series) {
    const DriverLoad* load =
        real.loads ? &(*real.loads)[static_cast<std::size_t>(parts.section.driver)] : nullptr;
    if (load && load->circuit && !load->measured) {
        AppendDriverCircuit(text, node, *load->circuit);
    } else {
        if (load && load->measured) {
            text += "* " + node + ": measured impedance, not in this netlist: its nominal resistor\n";
        }
        text += Line("R" + node, node, "0", parts.exact.load);
    }
    if (load && real.compensated) {
        AppendCompensation(text, node, CompensationAsListed(*load, values, series), real.losses);
    }
}

bool AnyRealLoad(const NetlistLoads& real) { return real.loads && AnyReal(*real.loads); }

}  // namespace

std::string SpiceNetlist(const PartsList& list, NetlistValues values, const NetlistLoads& real) {
    std::string text = "* Passive crossover, ";
    text += values == NetlistValues::kExact ? "exact values" : std::string(SeriesName(list.series)) + " values";
    text += AnyRealLoad(real) ? "\n* Each driver is its equivalent circuit where it has one, else a "
                                "resistor of its nominal impedance.\n"
                              : "\n* Each driver is a resistor of its nominal impedance.\n";
    text += "V1 in 0 DC 0 AC 1\n";
    std::string prints;
    for (const SectionParts& parts : list.sections) {
        text += "* " + SectionHeading(parts, list.series) + "\n";
        if (!parts.exact.realisable) continue;
        if (parts.exact.reversed) {
            text += "* the driver is connected reversed: its section is -v(" +
                    NodeOf(parts.section.driver) + ")\n";
        }
        const std::string node = AppendLadder(text, parts, values, real.losses);
        AppendDriver(text, parts, node, real, values, list.series);
        prints += " vdb(" + node + ") vp(" + node + ")";
    }
    text += ".ac oct 48 10 20k\n";
    if (!prints.empty()) text += ".print ac" + prints + "\n";
    text += ".end\n";
    return text;
}

}  // namespace orvane::network
