#include "network/parts_text.h"

#include <cstdio>

#include "network/part_value.h"

namespace orvane::network {

namespace {

// The name and the placement take the line's first columns.
constexpr int kNameWidth = 4;
constexpr int kPlacementWidth = 7;

// The load is 0.1 to 1000 ohm, the departure any size: both stay short, so
// that "connect reversed, E24 departs 0.077 dB" fits a column of PartText's
// width (a departure of a few millionths of a dB shows as "15e-6").
constexpr std::size_t kLoadWidth = 5;
constexpr std::size_t kDepartureWidth = 5;

int Width(std::size_t width) { return static_cast<int>(width); }

}  // namespace

std::string_view WiringText(const SectionNetwork& network) {
    return network.reversed ? "connect reversed" : "connect normally";
}

std::string_view PlacementText(Placement placement) {
    return placement == Placement::kSeries ? "series" : "shunt";
}

std::string SectionName(const SectionParts& parts) {
    return std::string(DriverName(parts.section.driver)) + " " + std::string(parts.section.name) +
           ", " + CompactNumber(parts.exact.load, 3, kLoadWidth) + " ohm";
}

std::string RoundingText(const SectionParts& parts, PreferredSeries series) {
    return std::string(WiringText(parts.exact)) + ", " + std::string(SeriesName(series)) +
           " departs " + CompactNumber(parts.departureDb, 2, kDepartureWidth) + " dB";
}

std::string SectionHeading(const SectionParts& parts, PreferredSeries series) {
    if (!parts.exact.realisable) {
        return std::string(DriverName(parts.section.driver)) + " " +
               std::string(parts.section.name) + ": no passive ladder: " + parts.exact.reason;
    }
    return SectionName(parts) + ", " + RoundingText(parts, series);
}

std::string PartText(const PartLine& part) {
    const Part kind = part.exact.part;
    const ShownValue exact = InEngineeringUnit(kind, part.exact.value, 4);
    const ShownValue rounded = InEngineeringUnit(kind, part.rounded, 2);
    char text[80];
    std::snprintf(text, sizeof text, "%-*s%-*s%*s %-*.*s %*s %.*s", kNameWidth, part.name.c_str(),
                  kPlacementWidth, PlacementText(part.exact.placement).data(),
                  Width(kExactNumberWidth), exact.number.c_str(), Width(kUnitWidth),
                  static_cast<int>(exact.unit.size()), exact.unit.data(),
                  Width(kRoundedNumberWidth), rounded.number.c_str(),
                  static_cast<int>(rounded.unit.size()), rounded.unit.data());
    return text;
}

std::string PartColumnsHeading(PreferredSeries series) {
    char text[80];
    const std::string name(SeriesName(series));
    std::snprintf(text, sizeof text, "%-*s%*s%*s", kNameWidth + kPlacementWidth, "part",
                  Width(kExactNumberWidth), "exact", Width(kUnitWidth + 2 + kRoundedNumberWidth),
                  name.c_str());
    return text;
}

std::string PartsText(const PartsList& list) {
    std::string text = "Crossover parts: exact values and the nearest ";
    text += SeriesName(list.series);
    text += " values\n";
    text += "Each driver is taken as a resistor of its nominal impedance; the departure is\n"
            "the largest level difference of the rounded network from 10 Hz to 20 kHz.\n";
    for (const SectionParts& parts : list.sections) {
        text += '\n';
        text += SectionHeading(parts, list.series);
        text += '\n';
        if (!parts.exact.realisable) continue;
        text += "    " + PartColumnsHeading(list.series) + "\n";
        for (const PartLine& part : parts.parts) {
            text += "    ";
            text += PartText(part);
            text += '\n';
        }
    }
    return text;
}

}  // namespace orvane::network
