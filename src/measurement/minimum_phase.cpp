#include "measurement/minimum_phase.h"

#include <cmath>
#include <numbers>

namespace orvane::measurement {

namespace {

constexpr double kPi = std::numbers::pi;
// Nepers of magnitude per dB.
const double kNepersPerDb = std::numbers::ln10 / 20.0;

// K(v) = integral from 0 to v of ln coth(|t|/2) dt, an odd function rising
// to pi^2/4 at infinity. Since the integral from a to infinity is
// 2 chi2(e^-a), K(v) = sign(v) (pi^2/4 - 2 chi2(r)) with r = e^-|v|, the
// ratio of the lower to the higher frequency: no exponential is needed.
double K(double ratio, bool above) {
    const double k = kPi * kPi / 4.0 - 2.0 * LegendreChi2(ratio);
    return above ? k : -k;
}

}  // namespace

double LegendreChi2(double x) {
    if (x >= 1.0) return kPi * kPi / 8.0;
    // Above sqrt 2 - 1 the series is slow; Landen's identity
    // chi2(x) + chi2(y) = pi^2/8 - ln(x) ln(y) / 2, y = (1 - x)/(1 + x),
    // brings the argument below it.
    if (x > std::numbers::sqrt2 - 1.0) {
        const double y = (1.0 - x) / (1.0 + x);
        return kPi * kPi / 8.0 - 0.5 * std::log(x) * std::log(y) - LegendreChi2(y);
    }
    const double x2 = x * x;
    double term = x;  // x^k
    double sum = 0.0;
    for (int k = 1; term > 1e-18; k += 2) {
        sum += term / (static_cast<double>(k) * k);
        term *= x2;
    }
    return sum;
}

// With A straight between the points, dA/du is a step function: the slopes
// s_0 (the low end's) to s_N (the high end's), changing by d_k = s_{k-1} - s_k
// at point k. The integral then comes to
//   phase(f0) = (pi/4)(s_0 + s_N) + (1/pi) sum_k d_k K(ln(f_k/f0)).
std::vector<double> MinimumPhase(const std::vector<double>& u, const std::vector<double>& levelDb,
                                 double lowSlope, double highSlope,
                                 const std::vector<double>& targets) {
    const std::size_t n = u.size();
    std::vector<double> slopes(n + 1);  // nepers per neper
    slopes[0] = lowSlope * kNepersPerDb;
    slopes[n] = highSlope * kNepersPerDb;
    for (std::size_t k = 1; k < n; ++k) {
        slopes[k] = (levelDb[k] - levelDb[k - 1]) * kNepersPerDb / (u[k] - u[k - 1]);
    }
    std::vector<double> change(n), frequency(n);
    for (std::size_t k = 0; k < n; ++k) {
        change[k] = slopes[k] - slopes[k + 1];
        frequency[k] = std::exp(u[k]);
    }
    std::vector<double> phase(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const double f0 = std::exp(targets[i]);
        double sum = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            if (change[k] == 0.0) continue;
            const bool above = frequency[k] > f0;
            const double ratio = above ? f0 / frequency[k] : frequency[k] / f0;
            sum += change[k] * K(ratio, above);
        }
        phase[i] = kPi / 4.0 * (slopes[0] + slopes[n]) + sum / kPi;
    }
    return phase;
}

}  // namespace orvane::measurement
