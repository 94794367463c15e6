#include "network/measured_impedance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::network {

namespace {

constexpr double kCoveredLow = 20.0;
constexpr double kCoveredHigh = 20000.0;

double Db(double ohm) { return 20.0 * std::log10(ohm); }

// The point an octave (or as near as the points go) from the end `from`
// towards the other end, stepping by `step` (+1 or -1).
std::size_t OctaveAway(const std::vector<ImpedancePoint>& p, std::size_t from, int step) {
    std::size_t k = from;
    const double target = step > 0 ? p[from].hz * 2.0 : p[from].hz / 2.0;
    while (true) {
        const std::size_t next = static_cast<std::size_t>(static_cast<long>(k) + step);
        if (next >= p.size()) break;
        k = next;
        if (step > 0 ? p[k].hz >= target : p[k].hz <= target) break;
    }
    return k;
}

// dB an octave of |Z| between two points.
double SlopeBetween(const ImpedancePoint& a, const ImpedancePoint& b) {
    const double octaves = std::log2(b.hz / a.hz);
    return octaves == 0.0 ? 0.0 : (Db(b.ohm) - Db(a.ohm)) / octaves;
}

std::complex<double> FromPolar(double ohm, double degrees) {
    return std::polar(ohm, degrees * std::numbers::pi / 180.0);
}

}  // namespace

MeasuredImpedance::MeasuredImpedance(std::vector<ImpedancePoint> points) : points_(std::move(points)) {
    if (points_.size() < 2) return;
    const std::size_t last = points_.size() - 1;
    slopeBelow_ = SlopeBetween(points_[0], points_[OctaveAway(points_, 0, +1)]);
    slopeAbove_ = SlopeBetween(points_[OctaveAway(points_, last, -1)], points_[last]);
}

std::complex<double> MeasuredImpedance::At(double f) const {
    const ImpedancePoint& first = points_.front();
    const ImpedancePoint& last = points_.back();
    if (f <= first.hz) {
        return FromPolar(first.ohm * std::pow(10.0, slopeBelow_ * std::log2(f / first.hz) / 20.0),
                         first.degrees);
    }
    if (f >= last.hz) {
        return FromPolar(last.ohm * std::pow(10.0, slopeAbove_ * std::log2(f / last.hz) / 20.0),
                         last.degrees);
    }
    const auto above = std::upper_bound(points_.begin(), points_.end(), f,
                                        [](double x, const ImpedancePoint& p) { return x < p.hz; });
    const ImpedancePoint& b = *above;
    const ImpedancePoint& a = *(above - 1);
    const double t = std::log(f / a.hz) / std::log(b.hz / a.hz);
    const double logOhm = std::log(a.ohm) + t * (std::log(b.ohm) - std::log(a.ohm));
    return FromPolar(std::exp(logOhm), a.degrees + t * (b.degrees - a.degrees));
}

std::string CoverageNote(const MeasuredImpedance& z, const std::string& what) {
    const bool low = z.LowestHz() > kCoveredLow * (1.0 + 1e-9);
    const bool high = z.HighestHz() < kCoveredHigh * (1.0 - 1e-9);
    if (!low && !high) return {};
    char text[300];
    std::snprintf(text, sizeof text,
                  "%s covers %.6g Hz to %.6g Hz, not 20 Hz to 20 kHz: outside it |Z| follows "
                  "%.1f dB/octave below and %.1f dB/octave above, the phase its end values",
                  what.c_str(), z.LowestHz(), z.HighestHz(), z.SlopeBelow(), z.SlopeAbove());
    return text;
}

}  // namespace orvane::network
