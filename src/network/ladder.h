#pragma once

#include <string>
#include <vector>

namespace orvane::network {

enum class Part { kInductor, kCapacitor, kResistor };
enum class Placement { kSeries, kShunt };

// One element of a ladder. Values are in henry, farad and ohm (or the
// normalised units of a prototype while it is being synthesised).
struct LadderElement {
    Part part = Part::kInductor;
    Placement placement = Placement::kSeries;
    double value = 0.0;
};

// A ladder from the amplifier to the driver: a series element joins the
// current node to a new one, a shunt element joins the current node to
// ground. Elements are listed from the amplifier end; the node after the
// last one is the driver's terminal.
using Ladder = std::vector<LadderElement>;

// What a section becomes: the reactive ladder, an L-pad (a series then a
// shunt resistor) when the section's gain is below what the ladder gives,
// and the wiring polarity of the driver. A section the method cannot realise
// with positive elements has realisable false and says why.
struct SectionNetwork {
    bool realisable = false;
    std::string reason;
    Ladder ladder;         // reactive elements only
    Ladder pad;            // empty, or the series and the shunt resistor
    bool reversed = false; // connect the driver reversed
    double load = 0.0;     // the driver's nominal impedance, ohm
};

// The L-pad (series then shunt resistor) that passes `attenuation` (0 < a
// < 1) of the voltage into a resistive `load` (ohm) and shows what drives
// it the load again.
Ladder LPad(double load, double attenuation);

// The whole section as one ladder: reactive elements, then the pad.
Ladder AllElements(const SectionNetwork& network);

}  // namespace orvane::network
