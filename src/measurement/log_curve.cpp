#include "measurement/log_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::measurement {

CurvePoint Interpolate(const LogCurve& c, double frequency) {
    const double u = std::log(frequency);
    const std::vector<double>& x = c.logFrequency;
    if (u <= x.front()) {
        const double d = u - x.front();
        return {c.level.front() + c.lowLevelSlope * d, c.phase.front() + c.lowPhaseSlope * d};
    }
    if (u >= x.back()) {
        const double d = u - x.back();
        return {c.level.back() + c.highLevelSlope * d, c.phase.back() + c.highPhaseSlope * d};
    }
    const auto above = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), u) - x.begin());
    const std::size_t below = above - 1;
    const double t = (u - x[below]) / (x[above] - x[below]);
    return {c.level[below] + t * (c.level[above] - c.level[below]),
            c.phase[below] + t * (c.phase[above] - c.phase[below])};
}

std::vector<double> UnwrappedRadians(const std::vector<double>& degrees) {
    std::vector<double> out(degrees.size());
    constexpr double kTurn = 2.0 * std::numbers::pi;
    double turns = 0.0;
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        const double p = degrees[i] * std::numbers::pi / 180.0;
        if (i > 0) {
            const double step = p + turns - out[i - 1];
            turns -= kTurn * std::round(step / kTurn);
        }
        out[i] = p + turns;
    }
    return out;
}

double EndOctaveSlope(const std::vector<double>& u, const std::vector<double>& v, bool low) {
    const double octave = std::numbers::ln2;
    double n = 0, su = 0, sv = 0, suu = 0, suv = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const bool inside = low ? u[i] <= u.front() + octave : u[i] >= u.back() - octave;
        if (!inside) continue;
        n += 1;
        su += u[i];
        sv += v[i];
        suu += u[i] * u[i];
        suv += u[i] * v[i];
    }
    const double spread = n * suu - su * su;
    return spread > 0.0 ? (n * suv - su * sv) / spread : 0.0;
}

}  // namespace orvane::measurement
