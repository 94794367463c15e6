#pragma once

// A driver's impedance measured at points (a ZMA file), read at any
// frequency: log |Z| and the phase interpolated linearly over log f between
// the points; outside them |Z| follows the slope of the end octave and the
// phase stays at its end value.

#include <complex>
#include <string>
#include <vector>

namespace orvane::network {

struct ImpedancePoint {
    double hz = 0.0;
    double ohm = 0.0;
    double degrees = 0.0;
};

class MeasuredImpedance {
public:
    MeasuredImpedance() = default;
    // Points in rising frequency, at least two, every |Z| above 0.
    explicit MeasuredImpedance(std::vector<ImpedancePoint> points);

    std::complex<double> At(double f) const;

    bool Empty() const { return points_.empty(); }
    double LowestHz() const { return points_.front().hz; }
    double HighestHz() const { return points_.back().hz; }
    // dB an octave of |Z| below the first point and above the last.
    double SlopeBelow() const { return slopeBelow_; }
    double SlopeAbove() const { return slopeAbove_; }

private:
    std::vector<ImpedancePoint> points_;
    double slopeBelow_ = 0.0;  // dB an octave
    double slopeAbove_ = 0.0;
};

// Whether the points cover 20 Hz to 20 kHz; if not, one line that says what
// they cover and the slopes used outside, for `what` (the key or file).
std::string CoverageNote(const MeasuredImpedance& z, const std::string& what);

}  // namespace orvane::network
