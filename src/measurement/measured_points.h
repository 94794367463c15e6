#pragma once

// The points of a measurement file: a driver's response (FRD: frequency,
// dB, phase) or its impedance (ZMA: frequency, ohms, phase), as read.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane::measurement {

// Rising frequencies, each once, with the value and (where the file has a
// third column) the phase at each.
struct MeasuredPoints {
    std::vector<double> frequency;  // Hz, rising, above 0
    std::vector<double> value;      // dB (FRD, as measured: dB SPL) or ohms (ZMA, above 0)
    std::vector<double> phase;      // degrees as written (wrapped or not); empty: no phase column

    bool HasPhase() const { return !phase.empty(); }
    std::size_t Size() const { return frequency.size(); }

    friend bool operator==(const MeasuredPoints&, const MeasuredPoints&) = default;
};

// What reading a file gave: its points, or the one refusal.
struct MeasurementRead {
    std::optional<MeasuredPoints> points;
    std::string error;               // "FILE:LINE: reason" when there are no points
    std::vector<std::string> notes;  // "FILE:LINE: ..." for what was read but is worth saying
                                     // (repeated frequencies dropped, a phase column of zeros)
};

}  // namespace orvane::measurement
