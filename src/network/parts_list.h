#pragma once

#include <array>
#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/design_sections.h"
#include "network/ladder.h"
#include "network/preferred_values.h"

namespace orvane::network {

// One element of a section as a part: its name in the whole crossover (L1,
// C3, R2: numbered by kind across all sections), the exact value and the
// value of the series it is rounded to (or the value a designer gave it);
// a locked part keeps that value when the parts are optimised.
struct PartLine {
    std::string name;
    LadderElement exact;
    double rounded = 0.0;
    bool locked = false;
};

// A section of the design, its exact network, the network of rounded parts
// and how far that departs from the section (DepartureOf) and where; and
// whether its L-pad changes the level so little (below 0.1 dB) that it may
// be left out.
struct SectionParts {
    DesignSection section;
    SectionNetwork exact;
    SectionNetwork rounded;
    std::vector<PartLine> parts;
    double departureDb = 0.0;
    double departureHz = 0.0;
    bool padMayBeLeftOut = false;
    // The compensation across the driver (AddCompensationParts): a Zobel's
    // R and C, a notch's R, L and C, each a shunt branch of parts in series.
    std::vector<PartLine> zobel;
    std::vector<PartLine> notch;
    // How far the rounded parts depart as built into the real driver (with
    // the losses), with its compensation and without; none where the driver
    // is only its nominal resistance (AddAsBuiltDepartures).
    bool asBuiltKnown = false;
    double asBuiltDb = 0.0;
    double asBuiltHz = 0.0;
    double uncompensatedDb = 0.0;
    double uncompensatedHz = 0.0;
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

// How far a network's level departs from its section: the largest
// |20 log10 |H_network / H_section|| and the frequency where it is, over
// the points of the grid where the section is within 20 dB of its
// passband (its highest level on the grid). Far down a section's stop band
// a level difference does not matter (the section is more than 20 dB below
// the others there), and a ratio of two tiny numbers says nothing.
struct Departure {
    double db = 0.0;
    double hz = 0.0;
};
Departure DepartureOf(const SectionFunction& section, std::span<const double> grid,
                      std::span<const std::complex<double>> network);

// The departure of a network into its nominal resistance, with the
// network's response from nodal analysis of its circuit, on DepartureGrid.
Departure LargestDeparture(const SectionFunction& section, const SectionNetwork& network);
double LargestDepartureDb(const SectionFunction& section, const SectionNetwork& network);

// The level change of a section's L-pad in dB (0 without one), and whether
// it is so small (below 0.1 dB) that the pad may be left out.
double PadLevelDb(const SectionNetwork& network);
bool PadMayBeLeftOut(const SectionNetwork& network);

// Synthesis, rounding and departure of every section. A section whose parts
// or departure are not all finite numbers is listed as one without a ladder,
// with that reason.
PartsList MakePartsList(const std::vector<DesignSection>& sections, const DriverLoads& loads,
                        PreferredSeries series = PreferredSeries::kE12);

// A value to `significant` digits in plain decimals (no exponent).
std::string FormatSignificant(double value, int significant);

}  // namespace orvane::network
