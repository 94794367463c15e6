#pragma once

#include <optional>
#include <vector>

#include "numeric/polynomial.h"

namespace orvane::dsp {

// One real factor of a polynomial, monic: x + c0 (first order) or
// x^2 + c1 x + c0 (second order, a pair of complex roots).
struct RealFactor {
    int order = 2;
    double c1 = 0.0;
    double c0 = 0.0;
};

// D(x) = c[0] x^n + ... + c[n] (highest power first, n = degree, 1 to 4) as
// leading * the product of its real factors: each pair of complex roots one
// second-order factor, each real root a first-order one.
struct Factored {
    double leading = 1.0;
    std::vector<RealFactor> factors;
};

// Nothing for a degree outside 1 to 4, a zero leading coefficient, or a root
// not in the left half-plane (the section would not be stable, or a root at
// x = 0 has no corner).
std::optional<Factored> FactorPolynomial(const FilterPolynomial& c, int degree);

}  // namespace orvane::dsp
