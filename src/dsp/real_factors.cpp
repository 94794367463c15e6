#include "dsp/real_factors.h"

#include <cmath>
#include <complex>

namespace orvane::dsp {

namespace {

using Root = std::complex<long double>;

Root EvaluateMonic(const std::vector<long double>& monic, Root x) {
    Root value = 1.0L;
    for (std::size_t k = 1; k < monic.size(); ++k) value = value * x + monic[k];
    return value;
}

// Durand-Kerner: every root of the monic polynomial at once. The degree is at
// most 4, so a fixed number of sweeps in long double converges far below the
// rounding of the double coefficients.
std::vector<Root> RootsOf(const std::vector<long double>& monic) {
    const int n = static_cast<int>(monic.size()) - 1;
    long double bound = 0.0L;  // Cauchy's bound on the roots' size
    for (int k = 1; k <= n; ++k) bound = std::max(bound, std::fabs(monic[k]));
    bound += 1.0L;
    std::vector<Root> roots(n);
    const Root seed(0.4L, 0.9L);
    for (int k = 0; k < n; ++k) roots[k] = bound * std::pow(seed, static_cast<long double>(k));
    for (int sweep = 0; sweep < 500; ++sweep) {
        long double largestStep = 0.0L;
        for (int i = 0; i < n; ++i) {
            Root denominator = 1.0L;
            for (int j = 0; j < n; ++j) {
                if (j != i) denominator *= roots[i] - roots[j];
            }
            const Root step = EvaluateMonic(monic, roots[i]) / denominator;
            roots[i] -= step;
            largestStep = std::max(largestStep, std::abs(step) / (1.0L + std::abs(roots[i])));
        }
        if (largestStep < 1e-18L) break;
    }
    return roots;
}

}  // namespace

std::optional<Factored> FactorPolynomial(const FilterPolynomial& c, int degree) {
    if (degree < 1 || degree > 4 || c[0] == 0.0) return std::nullopt;
    for (int k = 0; k <= degree; ++k) {
        if (!std::isfinite(c[k])) return std::nullopt;
    }
    std::vector<long double> monic(degree + 1);
    for (int k = 0; k <= degree; ++k) monic[k] = static_cast<long double>(c[k]) / c[0];
    const std::vector<Root> roots = RootsOf(monic);

    Factored result;
    result.leading = c[0];
    std::vector<bool> used(roots.size(), false);
    // A root whose imaginary part is lost in the rounding is real; its
    // partner, if any, is the root nearest its conjugate.
    constexpr long double kRealTolerance = 1e-9L;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        const Root r = roots[i];
        if (r.real() >= 0.0L) return std::nullopt;
        if (std::fabs(r.imag()) <= kRealTolerance * std::abs(r)) {
            result.factors.push_back({1, 0.0, static_cast<double>(-r.real())});
            continue;
        }
        std::size_t partner = roots.size();
        long double nearest = 0.0L;
        for (std::size_t j = 0; j < roots.size(); ++j) {
            if (used[j]) continue;
            const long double distance = std::abs(roots[j] - std::conj(r));
            if (partner == roots.size() || distance < nearest) {
                partner = j;
                nearest = distance;
            }
        }
        if (partner == roots.size()) return std::nullopt;
        used[partner] = true;
        const Root pair = roots[partner];
        // (x - r)(x - r*) with r and its partner averaged onto one conjugate pair.
        const long double re = (r.real() + pair.real()) / 2.0L;
        const long double im = (std::fabs(r.imag()) + std::fabs(pair.imag())) / 2.0L;
        result.factors.push_back({2, static_cast<double>(-2.0L * re),
                                  static_cast<double>(re * re + im * im)});
    }
    return result;
}

}  // namespace orvane::dsp
