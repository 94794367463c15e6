#pragma once

// The frequencies an export computes its curves at.

#include <optional>
#include <vector>

namespace orvane::exporting {

inline constexpr double kLowestFrequency = 10.0;
inline constexpr double kHighestFrequency = 20000.0;

// Without `pointsPerOctave`, the 65 points of the graphs; with it, that many
// points an octave from 10 Hz, ascending, and 20 kHz itself as the last
// point (the step to it is shorter where the octaves do not divide evenly).
std::vector<double> ExportGrid(std::optional<int> pointsPerOctave);

}  // namespace orvane::exporting
