#include "network/parts_text.h"

#include <cstdio>

namespace orvane::network {

std::string_view WiringText(const SectionNetwork& network) {
    return network.reversed ? "connect reversed" : "connect normally";
}

std::string_view PlacementText(Placement placement) {
    return placement == Placement::kSeries ? "series" : "shunt";
}

std::string SectionHeading(const SectionParts& parts, PreferredSeries series) {
    const std::string name =
        std::string(DriverName(parts.section.driver)) + " " + std::string(parts.section.name);
    char text[200];
    if (!parts.exact.realisable) {
        std::snprintf(text, sizeof text, "%s: no passive ladder: %s", name.c_str(),
                      parts.exact.reason.c_str());
        return text;
    }
    std::snprintf(text, sizeof text, "%s, %s ohm, %.*s, %s", name.c_str(),
                  FormatSignificant(parts.exact.load, 3).c_str(),
                  static_cast<int>(WiringText(parts.exact).size()), WiringText(parts.exact).data(),
                  DepartureText(parts, series).c_str());
    return text;
}

std::string FrequencyText(double hz) {
    if (hz >= 1000.0) return FormatSignificant(hz / 1000.0, 3) + " kHz";
    return FormatSignificant(hz, 3) + " Hz";
}

std::string DepartureText(const SectionParts& parts, PreferredSeries series) {
    std::string text(SeriesName(series));
    text += " departs " + FormatSignificant(parts.departureDb, 2) + " dB";
    if (parts.departureHz > 0.0) text += " at " + FrequencyText(parts.departureHz);
    return text;
}

std::string ShortDepartureText(const SectionParts& parts, PreferredSeries series) {
    std::string text(SeriesName(series));
    text += " " + FormatSignificant(parts.departureDb, 2) + " dB off";
    if (parts.departureHz > 0.0) text += " at " + FrequencyText(parts.departureHz);
    return text;
}

std::string PadNote(const SectionParts& parts) {
    if (!parts.padMayBeLeftOut) return {};
    return "L-pad " + FormatSignificant(PadLevelDb(parts.exact), 2) + " dB (may be left out)";
}

std::string PartText(const PartLine& part) {
    const Part kind = part.exact.part;
    char text[80];
    std::snprintf(text, sizeof text, "%-4s%-7s%10s%8s %s", part.name.c_str(),
                  PlacementText(part.exact.placement).data(),
                  FormatSignificant(InUnit(kind, part.exact.value), 4).c_str(),
                  FormatSignificant(InUnit(kind, part.rounded), 2).c_str(), UnitOf(kind).data());
    return text;
}

std::string PartsText(const PartsList& list) {
    std::string text = "Crossover parts: exact values and the nearest ";
    text += SeriesName(list.series);
    text += " values\n";
    text += "Each driver is taken as a resistor of its nominal impedance; the departure is\n"
            "the largest level difference of the rounded network where its section is\n"
            "within 20 dB of its passband, and the frequency where it is.\n";
    for (const SectionParts& parts : list.sections) {
        text += '\n';
        text += SectionHeading(parts, list.series);
        text += '\n';
        if (!parts.exact.realisable) continue;
        text += "    part placement  exact  rounded\n";
        for (const PartLine& part : parts.parts) {
            text += "    ";
            text += PartText(part);
            text += '\n';
        }
        if (const std::string note = PadNote(parts); !note.empty()) text += "    " + note + "\n";
    }
    return text;
}

}  // namespace orvane::network
