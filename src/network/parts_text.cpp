#include "network/parts_text.h"

#include <cstdio>

#include "network/part_value.h"

namespace orvane::network {

namespace {

// The name and the placement take the line's first columns.
constexpr int kNameWidth = 4;
constexpr int kPlacementWidth = 7;

// The load is 0.1 to 1000 ohm, the departure any size: both stay short, so
// that "reversed, E24 0.077 dB off at 3.09 kHz" fits a column of PartText's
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

std::string FrequencyText(double hz) {
    if (hz >= 1000.0) return FormatSignificant(hz / 1000.0, 3) + " kHz";
    return FormatSignificant(hz, 3) + " Hz";
}

std::string RoundingText(const SectionParts& parts, PreferredSeries series) {
    std::string text = parts.exact.reversed ? "reversed, " : "normal, ";
    text += std::string(SeriesName(series)) + " " +
            CompactNumber(parts.departureDb, 2, kDepartureWidth) + " dB off";
    if (parts.departureHz > 0.0) text += " at " + FrequencyText(parts.departureHz);
    return text;
}

std::string DepartureText(const SectionParts& parts, PreferredSeries series) {
    std::string text(SeriesName(series));
    text += " departs " + CompactNumber(parts.departureDb, 2, kDepartureWidth) + " dB";
    if (parts.departureHz > 0.0) text += " at " + FrequencyText(parts.departureHz);
    return text;
}

std::vector<std::string> CompensationLines(const SectionParts& parts) {
    std::vector<std::string> lines;
    if (!parts.zobel.empty()) lines.emplace_back("Zobel across the driver");
    for (const PartLine& p : parts.zobel) lines.push_back(PartText(p));
    if (!parts.notch.empty()) lines.emplace_back("notch across the driver");
    for (const PartLine& p : parts.notch) lines.push_back(PartText(p));
    return lines;
}

std::vector<std::string> AsBuiltLines(const SectionParts& parts) {
    if (!parts.asBuiltKnown) return {};
    auto off = [](double db, double hz) {
        return CompactNumber(db, 2, kDepartureWidth) + " dB off at " + FrequencyText(hz);
    };
    std::vector<std::string> lines{"as built " + off(parts.asBuiltDb, parts.asBuiltHz)};
    if (!parts.zobel.empty() || !parts.notch.empty()) {
        const char* what = parts.zobel.empty() ? "notch" : parts.notch.empty() ? "Zobel" : "both";
        lines.push_back(std::string("without ") + what + " " +
                        off(parts.uncompensatedDb, parts.uncompensatedHz));
    }
    return lines;
}

std::string PadNote(const SectionParts& parts) {
    if (!parts.padMayBeLeftOut) return {};
    return "L-pad " + FormatSignificant(PadLevelDb(parts.exact), 2) + " dB (may be left out)";
}

std::string SectionHeading(const SectionParts& parts, PreferredSeries series) {
    if (!parts.exact.realisable) {
        return std::string(DriverName(parts.section.driver)) + " " +
               std::string(parts.section.name) + ": no passive ladder: " + parts.exact.reason;
    }
    return SectionName(parts) + ", " + std::string(WiringText(parts.exact)) + ", " +
           DepartureText(parts, series);
}

std::string PartText(const PartLine& part) {
    const Part kind = part.exact.part;
    const ShownValue exact = InEngineeringUnit(kind, part.exact.value, 4);
    const ShownValue rounded = RoundedShown(kind, part.rounded);
    // A locked part's mark stands right before its value, in the blank
    // that always parts the two values, so the line keeps its width.
    std::string value = part.locked ? std::string(1, kLockedMark) : std::string();
    value += rounded.number;
    char text[80];
    std::snprintf(text, sizeof text, "%-*s%-*s%*s %-*.*s%*s %.*s", kNameWidth, part.name.c_str(),
                  kPlacementWidth, PlacementText(part.exact.placement).data(),
                  Width(kExactNumberWidth), exact.number.c_str(), Width(kUnitWidth),
                  static_cast<int>(exact.unit.size()), exact.unit.data(),
                  Width(kRoundedNumberWidth + 1), value.c_str(),
                  static_cast<int>(rounded.unit.size()), rounded.unit.data());
    return text;
}

std::size_t RoundedValueOffset() {
    // The name, the placement, the exact number, a blank, its unit, and the
    // blank a locked part's mark may take.
    return kNameWidth + kPlacementWidth + kExactNumberWidth + 1 + kUnitWidth + 1;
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
            "the largest level difference of the rounded network where its section is\n"
            "within 20 dB of its passband, and the frequency where it is.\n";
    bool asBuilt = false;
    for (const SectionParts& parts : list.sections) asBuilt = asBuilt || parts.asBuiltKnown;
    if (asBuilt) {
        text += "As built: the rounded parts into the driver's own impedance, with the parts'\n"
                "losses, with the compensation across it and without.\n";
    }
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
        if (const std::string note = PadNote(parts); !note.empty()) text += "    " + note + "\n";
        for (const std::string& line : CompensationLines(parts)) text += "    " + line + "\n";
        for (const std::string& line : AsBuiltLines(parts)) text += "    " + line + "\n";
    }
    return text;
}

}  // namespace orvane::network
