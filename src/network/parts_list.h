#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "network/design_sections.h"
#include "network/ladder.h"
#include "network/preferred_values.h"

namespace orvane::network {

// One element of a section as a part: its name in the whole crossover (L1,
// C3, R2: numbered by kind across all sections), the exact value and the
// value of the series it is rounded to.
struct PartLine {
    std::string name;
    LadderElement exact;
    double rounded = 0.0;
};

// A section of the design, its exact network, the network of rounded parts
// and how far that departs from the section.
struct SectionParts {
    DesignSection section;
    SectionNetwork exact;
    SectionNetwork rounded;
    std::vector<PartLine> parts;
    double departureDb = 0.0;
};

struct PartsList {
    PreferredSeries series = PreferredSeries::kE12;
    std::vector<SectionParts> sections;
};

// Nominal impedance of each driver, ohm, by Driver.
using DriverLoads = std::array<double, 3>;

double LoadOf(const DriverLoads& loads, Driver driver);

// Every element rounded to the series; the polarity, the load and a reason
// stay as they are.
SectionNetwork RoundedNetwork(const SectionNetwork& exact, PreferredSeries series);

// The frequencies the departure is judged at: 48 a octave from 10 Hz, and
// 20 kHz itself.
std::vector<double> DepartureGrid();

// The largest |20 log10 |H_network / H_section|| over the grid, with the
// network's response from nodal analysis of its circuit.
double LargestDepartureDb(const SectionFunction& section, const SectionNetwork& network);

// Synthesis, rounding and departure of every section. A section whose parts
// or departure are not all finite numbers is listed as one without a ladder,
// with that reason.
PartsList MakePartsList(const std::vector<DesignSection>& sections, const DriverLoads& loads,
                        PreferredSeries series = PreferredSeries::kE12);

// A value to `significant` digits in plain decimals (no exponent).
std::string FormatSignificant(double value, int significant);

}  // namespace orvane::network
