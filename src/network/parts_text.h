#pragma once

#include <string>

#include "network/parts_list.h"

namespace orvane::network {

// "Woofer low-pass" and its load, wiring and departure in one line, or why
// the section has no network.
std::string SectionHeading(const SectionParts& parts, PreferredSeries series);

// "344 Hz", "3.09 kHz": three digits.
std::string FrequencyText(double hz);

// "E12 departs 0.42 dB at 3.17 kHz": the rounded parts' departure and where;
// "E12 0.42 dB off at 3.17 kHz" where a line is short.
std::string DepartureText(const SectionParts& parts, PreferredSeries series);
std::string ShortDepartureText(const SectionParts& parts, PreferredSeries series);

// "L-pad -0.04 dB (may be left out)" for a pad that changes the level by
// less than 0.1 dB; empty otherwise.
std::string PadNote(const SectionParts& parts);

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
