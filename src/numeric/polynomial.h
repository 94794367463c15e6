#pragma once

#include <array>

namespace orvane {

// Denominator of an all-pole filter of degree n (1 to 4), highest power first:
// index k holds the coefficient of s^(n-k). Index 0 is taken as 1 whatever it
// holds; entries above n are not read. The degree travels beside the array.
using FilterPolynomial = std::array<double, 5>;

// The second-order low-end polynomials of the midrange and the tweeter use the
// same layout with three coefficients.
using BoxPolynomial2 = std::array<double, 3>;

}  // namespace orvane
