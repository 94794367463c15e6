#pragma once

#include <string>
#include <vector>

#include "network/parts_list.h"

namespace orvane::network {

// "Woofer low-pass, 8.00 ohm": the section and its driver's load.
std::string SectionName(const SectionParts& parts);

// "normal, E12 0.52 dB off at 3.09 kHz": the wiring and how far the rounded
// parts depart from the section and where, short enough for a column of
// PartText's width.
std::string RoundingText(const SectionParts& parts, PreferredSeries series);

// The section's name, wiring and departure in one line, or why the
// section has no network.
std::string SectionHeading(const SectionParts& parts, PreferredSeries series);

// "344 Hz", "3.09 kHz": three digits.
std::string FrequencyText(double hz);

// "E12 departs 0.42 dB at 3.17 kHz": the rounded parts' departure and where.
std::string DepartureText(const SectionParts& parts, PreferredSeries series);

// "L-pad -0.04 dB (may be left out)" for a pad that changes the level by
// less than 0.1 dB; empty otherwise.
std::string PadNote(const SectionParts& parts);

// "connect normally" or "connect reversed".
std::string_view WiringText(const SectionNetwork& network);

// "series"/"shunt".
std::string_view PlacementText(Placement placement);

// One part: name, placement, then the exact value (4 digits) and the
// rounded one (RoundedShown: 2 digits for a series value), each in the unit
// that suits it, in columns of fixed width that every finite value fits (at
// most kPartTextWidth characters). A locked part has kLockedMark right
// before its rounded value.
std::string PartText(const PartLine& part);

inline constexpr char kLockedMark = '*';

// Where in a PartText line the rounded value's kRoundedNumberWidth cells
// start (the number right-aligned in them, its unit after them).
std::size_t RoundedValueOffset();

// The heading over PartText's columns: "part", then "exact" and the
// series' name over the two values.
std::string PartColumnsHeading(PreferredSeries series);

inline constexpr std::size_t kPartTextWidth = 38;

// The lines after a section's parts: its compensation under "Zobel across
// the driver" and "notch across the driver", and its departures as built
// ("as built 0.8 dB off at 1.2 kHz", "without Zobel and notch ...").
std::vector<std::string> CompensationLines(const SectionParts& parts);
std::vector<std::string> AsBuiltLines(const SectionParts& parts);

// The whole list as a text file: a heading, then every section with its
// parts one a line.
std::string PartsText(const PartsList& list);

}  // namespace orvane::network
