#pragma once

// A response as the sweeps read it: levels and unwrapped phases at rising
// frequencies, straight in log frequency between them and, beyond its ends,
// along the slopes fitted to its end octaves.

#include <vector>

namespace orvane::measurement {

struct LogCurve {
    std::vector<double> logFrequency;  // ln of Hz, rising
    std::vector<double> level;         // dB
    std::vector<double> phase;         // radians, unwrapped
    // Beyond the ends: dB and radians per neper of frequency (per factor e).
    double lowLevelSlope = 0.0;
    double highLevelSlope = 0.0;
    double lowPhaseSlope = 0.0;
    double highPhaseSlope = 0.0;

    bool Empty() const { return logFrequency.empty(); }

    friend bool operator==(const LogCurve&, const LogCurve&) = default;
};

struct CurvePoint {
    double level = 0.0;  // dB
    double phase = 0.0;  // radians
};

// The curve at `frequency` (Hz, above 0); the curve must not be empty.
CurvePoint Interpolate(const LogCurve& curve, double frequency);

// Phases in radians with the jumps of a whole turn taken out: each step to
// the next point is the one within half a turn.
std::vector<double> UnwrappedRadians(const std::vector<double>& degrees);

// The least-squares slope of `values` against `logFrequency` over the
// points of the first (`low`) or the last octave.
double EndOctaveSlope(const std::vector<double>& logFrequency, const std::vector<double>& values,
                      bool low);

}  // namespace orvane::measurement
