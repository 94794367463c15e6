#include "network/parts_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "network/ladder_synthesis.h"
#include "network/nodal_analysis.h"

namespace orvane::network {

namespace {

constexpr double kGridStart = 10.0;
constexpr double kGridEnd = 20000.0;
constexpr int kPointsPerOctave = 48;

char Letter(Part part) {
    switch (part) {
        case Part::kInductor: return 'L';
        case Part::kCapacitor: return 'C';
        case Part::kResistor: return 'R';
    }
    return '?';
}

// Whether every value the list would show of the section is a number: the
// parts, exact and rounded, and the departure.
bool AllFinite(const SectionParts& parts) {
    for (const SectionNetwork* network : {&parts.exact, &parts.rounded}) {
        for (const LadderElement& e : AllElements(*network)) {
            if (!std::isfinite(e.value)) return false;
        }
    }
    return std::isfinite(parts.departureDb);
}

// A section whose values are not all numbers is listed with the reason
// instead, as one without a ladder is: no "?" stands where a part should,
// and the parts of the other sections are numbered as if it had none.
void RefuseNotFinite(SectionParts& parts) {
    const double load = parts.exact.load;
    parts.exact = SectionNetwork{};
    parts.exact.reason = "its part values are not finite numbers";
    parts.exact.load = load;
    parts.rounded = parts.exact;
    parts.departureDb = 0.0;
}

}  // namespace

double LoadOf(const DriverLoads& loads, Driver driver) {
    return loads[static_cast<std::size_t>(driver)];
}

SectionNetwork RoundedNetwork(const SectionNetwork& exact, PreferredSeries series) {
    SectionNetwork rounded = exact;
    for (LadderElement& e : rounded.ladder) e.value = RoundToSeries(e.value, series);
    for (LadderElement& e : rounded.pad) e.value = RoundToSeries(e.value, series);
    return rounded;
}

std::vector<double> DepartureGrid() {
    std::vector<double> grid;
    for (int k = 0;; ++k) {
        const double f = kGridStart * std::exp2(static_cast<double>(k) / kPointsPerOctave);
        if (f >= kGridEnd) break;
        grid.push_back(f);
    }
    grid.push_back(kGridEnd);
    return grid;
}

double LargestDepartureDb(const SectionFunction& section, const SectionNetwork& network) {
    Circuit circuit;
    const auto out = static_cast<std::size_t>(AddSection(circuit, network, "out"));
    double worst = 0.0;
    for (double f : DepartureGrid()) {
        // Magnitudes only: the sign of a reversed driver does not change them.
        const double ratio =
            std::abs(NodeVoltages(circuit, f)[out]) / std::abs(SectionResponse(section, f));
        worst = std::max(worst, std::fabs(20.0 * std::log10(ratio)));
    }
    return worst;
}

PartsList MakePartsList(const std::vector<DesignSection>& sections, const DriverLoads& loads,
                        PreferredSeries series) {
    PartsList list;
    list.series = series;
    std::array<int, 3> counts{};  // L, C, R numbered across the crossover
    for (const DesignSection& s : sections) {
        SectionParts parts;
        parts.section = s;
        parts.exact = SynthesiseSection(s.function, LoadOf(loads, s.driver));
        if (parts.exact.realisable) {
            parts.rounded = RoundedNetwork(parts.exact, series);
            parts.departureDb = LargestDepartureDb(s.function, parts.rounded);
            if (!AllFinite(parts)) RefuseNotFinite(parts);
        }
        if (parts.exact.realisable) {
            const Ladder exact = AllElements(parts.exact);
            const Ladder rounded = AllElements(parts.rounded);
            for (std::size_t i = 0; i < exact.size(); ++i) {
                const int number = ++counts[static_cast<std::size_t>(exact[i].part)];
                parts.parts.push_back(
                    {Letter(exact[i].part) + std::to_string(number), exact[i], rounded[i].value});
            }
        }
        list.sections.push_back(std::move(parts));
    }
    return list;
}

std::string FormatSignificant(double value, int significant) {
    if (!std::isfinite(value)) return "?";
    if (value == 0.0) return "0";
    // Round first, so that 9.9996 to 4 digits counts as 10.00 for the decimals.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, significant - 1 - exponent);
    const double rounded = std::round(value * scale) / scale;
    const int roundedExponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = std::max(0, significant - 1 - roundedExponent);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace orvane::network
