#include "measurement/minimum_phase.h"

#include <algorithm>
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
    // Terms below 1e-13 no longer move a phase by a nanoradian.
    const double x2 = x * x;
    double term = x;  // x^k
    double sum = 0.0;
    for (int k = 1; term > 1e-13; k += 2) {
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
    const double ends = kPi / 4.0 * (slopes[0] + slopes[n]);
    std::vector<double> phase(targets.size(), ends);
    // A target that is one of the points shares chi2 of each pair of points
    // with the point it pairs with (K is odd in the log of their ratio): the
    // pairs are worked once. Targets are taken as points while they are.
    const bool atPoints = targets.size() >= n && std::equal(u.begin(), u.end(), targets.begin());
    std::vector<double> sum(targets.size(), 0.0);
    const std::size_t first = atPoints ? n : 0;
    if (atPoints) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t k = i + 1; k < n; ++k) {
                // f_k above f_i: K(ln(f_k/f_i)) = +k, and for target k, -k.
                const double kk = K(frequency[i] / frequency[k], true);
                sum[i] += change[k] * kk;
                sum[k] -= change[i] * kk;
            }
        }
    }
    for (std::size_t i = first; i < targets.size(); ++i) {
        const double f0 = std::exp(targets[i]);
        for (std::size_t k = 0; k < n; ++k) {
            if (change[k] == 0.0) continue;
            const bool above = frequency[k] > f0;
            const double ratio = above ? f0 / frequency[k] : frequency[k] / f0;
            sum[i] += change[k] * K(ratio, above);
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) phase[i] += sum[i] / kPi;
    return phase;
}

}  // namespace orvane::measurement
