#include "network/section_function.h"

#include <cmath>

namespace orvane::network {

namespace {

// D at x by Horner's rule, highest power first.
std::complex<double> FactorDenominator(const PoleFactor& factor, std::complex<double> x) {
    std::complex<double> value = 0.0;
    for (int k = 0; k <= factor.degree; ++k) value = value * x + factor.coefficients[k];
    return value;
}

}  // namespace

std::complex<double> SectionResponse(const SectionFunction& section, double f) {
    std::complex<double> h = section.gain;
    for (const PoleFactor& factor : section.factors) {
        const std::complex<double> x = factor.highPass
                                           ? std::complex<double>(0.0, -factor.cornerHz / f)
                                           : std::complex<double>(0.0, f / factor.cornerHz);
        h /= FactorDenominator(factor, x);
    }
    return h;
}

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
    if (a.empty() || b.empty()) return {};
    Polynomial product(a.size() + b.size() - 1, 0.0L);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
    }
    return product;
}

long double Evaluate(const Polynomial& p, long double x) {
    long double value = 0.0L;
    for (auto c = p.rbegin(); c != p.rend(); ++c) value = value * x + *c;
    return value;
}

// With y = p * rho, rho = f0 / fc: a low-pass factor is 1 / D(y), a
// high-pass factor 1 / D(1/y) = y^n / (c[0] + c[1] y + ... + c[n] y^n).
NormalisedSection Normalise(const SectionFunction& section) {
    NormalisedSection result;
    long double logSum = 0.0L;
    for (const PoleFactor& factor : section.factors) logSum += std::log((long double)factor.cornerHz);
    result.f0 = section.factors.empty()
                    ? 1.0
                    : static_cast<double>(std::exp(logSum / (long double)section.factors.size()));
    const long double f0 = result.f0;
    result.k = section.gain;
    result.denominator = {1.0L};
    for (const PoleFactor& factor : section.factors) {
        const int n = factor.degree;
        const long double rho = f0 / (long double)factor.cornerHz;
        Polynomial d(static_cast<std::size_t>(n + 1));
        long double power = 1.0L;
        for (int j = 0; j <= n; ++j) {
            const double c = factor.highPass ? factor.coefficients[j] : factor.coefficients[n - j];
            d[j] = c * power;
            power *= rho;
        }
        if (factor.highPass) {
            result.zerosAtOrigin += n;
            result.k *= std::pow(rho, (long double)n);
        }
        result.denominator = Multiply(result.denominator, d);
    }
    return result;
}

}  // namespace orvane::network
