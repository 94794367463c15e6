#pragma once

#include <string>

#include "network/parts_list.h"

namespace orvane::network {

// "Woofer low-pass" and its load, wiring and departure in one line, or why
// the section has no network.
std::string SectionHeading(const SectionParts& parts, PreferredSeries series);

// "connect normally" or "connect reversed".
std::string_view WiringText(const SectionNetwork& network);

// "series"/"shunt".
std::string_view PlacementText(Placement placement);

// One part: name, placement, exact value, rounded value and unit, in
// columns (at most 33 characters).
std::string PartText(const PartLine& part);

// The whole list as a text file: a heading, then every section with its
// parts one a line.
std::string PartsText(const PartsList& list);

}  // namespace orvane::network
