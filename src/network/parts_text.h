#pragma once

#include <string>

#include "network/parts_list.h"

namespace orvane::network {

// "Woofer low-pass, 8.00 ohm": the section and its driver's load.
std::string SectionName(const SectionParts& parts);

// "connect normally, E12 departs 0.52 dB": the wiring and how far the
// rounded parts depart from the section.
std::string RoundingText(const SectionParts& parts, PreferredSeries series);

// The section's name, wiring and departure in one line, or why the
// section has no network.
std::string SectionHeading(const SectionParts& parts, PreferredSeries series);

// "connect normally" or "connect reversed".
std::string_view WiringText(const SectionNetwork& network);

// "series"/"shunt".
std::string_view PlacementText(Placement placement);

// One part: name, placement, then the exact value (4 digits) and the
// rounded one (2 digits), each in the unit that suits it, in columns of
// fixed width that every finite value fits (at most kPartTextWidth
// characters).
std::string PartText(const PartLine& part);

// The heading over PartText's columns: "part", then "exact" and the
// series' name over the two values.
std::string PartColumnsHeading(PreferredSeries series);

inline constexpr std::size_t kPartTextWidth = 38;

// The whole list as a text file: a heading, then every section with its
// parts one a line.
std::string PartsText(const PartsList& list);

}  // namespace orvane::network
