#pragma once

// What one line tells of a design's directivity: the mean of each
// directivity index over the band where a room hears it most.

#include <span>
#include <string>

#include "model/design.h"
#include "sim/spin_curves.h"

namespace orvane::exporting {

inline constexpr double kDirectivityBandLow = 500.0;
inline constexpr double kDirectivityBandHigh = 10000.0;

// The means over the set's frequencies from 500 Hz to 10 kHz, in dB.
struct DirectivityFigures {
    double soundPowerIndexDb = 0.0;
    double earlyReflectionsIndexDb = 0.0;
    int points = 0;
};
DirectivityFigures SummarizeDirectivity(const SpinSet& set);

// The figures of a design's set at the frequencies (for a batch that wants
// them without the files).
DirectivityFigures DirectivityFiguresOf(const Design& design, std::span<const double> frequencies);

// The figures as the summary's JSON member ("directivity":{...}) and as the
// words the one-line summary ends with.
std::string DirectivityJsonMember(const DirectivityFigures& d);
std::string DirectivityWords(const DirectivityFigures& d);

}  // namespace orvane::exporting
