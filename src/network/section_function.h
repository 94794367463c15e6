#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "numeric/polynomial.h"

namespace orvane::network {

// One all-pole factor of a crossover section, in the designs' polynomial
// layout: the denominator D(x) = c[0] x^n + c[1] x^(n-1) + ... + c[n]
// (highest power first, n = degree, at most 4, every entry up to n read as
// it stands), taken at x = s / wc for a low-pass and x = wc / s for a
// high-pass, wc = 2 pi cornerHz.
struct PoleFactor {
    FilterPolynomial coefficients{};
    std::uint16_t degree = 0;
    double cornerHz = 0.0;
    bool highPass = false;
};

// A crossover section: gain times the product of its factors. A negative
// gain is a section of reversed polarity.
struct SectionFunction {
    double gain = 1.0;
    std::vector<PoleFactor> factors;
};

// The section's value at f (Hz), evaluated factor by factor. std::complex,
// not the sweeps' Complex: the parts list's departures (LargestDepartureDb)
// are made with its division (Complex has none); their bits depend on it.
std::complex<double> SectionResponse(const SectionFunction& section, double f);

// Polynomial with the coefficient of p^k at index k, of any degree. Its own
// type: the continued fraction indexes by power of p and needs long double
// (in double the parts values would change).
using Polynomial = std::vector<long double>;

// The section as one rational function of the normalised frequency
// p = s / w0: H = k p^z / D(p), with w0 = 2 pi f0 the geometric mean of the
// corners, so that the coefficients of D stay of moderate size.
struct NormalisedSection {
    long double k = 1.0L;
    int zerosAtOrigin = 0;
    Polynomial denominator;
    double f0 = 0.0;
};

NormalisedSection Normalise(const SectionFunction& section);

Polynomial Multiply(const Polynomial& a, const Polynomial& b);
long double Evaluate(const Polynomial& p, long double x);

}  // namespace orvane::network
