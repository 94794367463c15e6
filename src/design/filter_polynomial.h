#pragma once

#include <cstdint>

#include "numeric/complex.h"
#include "numeric/polynomial.h"

namespace orvane {

// Fills poly with the upper roll-off of a driver: Butterworth for 0 dB ripple,
// equal-ripple for 1 and 3 dB, scaled to a constant term of 1. Entries above
// the order become 0. An order outside 1..4 leaves poly as it is.
void RollOffPolynomial(std::uint16_t order, std::uint16_t rippleDb, FilterPolynomial& poly);

// 1 / D(j*x) for the polynomial D of degree n (0..4); poly[0] is taken as 1.
// x = f/fc gives a low-pass with corner fc, x = -fc/f the matching high-pass.
Complex AllPoleResponse(std::uint16_t n, FilterPolynomial poly, double x);

// target[k] := source[n-k] for k = 0..n; entries above n are not touched.
// source is a copy, so target may be the same array.
void ReversePolynomial(std::uint16_t n, FilterPolynomial source, FilterPolynomial& target);

// A high-pass of degree highDegree with corner fLow in cascade with a
// low-pass of degree lowDegree with corner fHigh, evaluated at f (Hz).
void BandPassResponse(FilterPolynomial highPoly, std::uint16_t highDegree, double f, double fLow,
                      double fHigh, FilterPolynomial lowPoly, std::uint16_t lowDegree,
                      Complex& result);

// A second-order box polynomial widened to the five-coefficient layout
// (entries 3 and 4 zero), for the evaluators above.
FilterPolynomial WidenPolynomial(const BoxPolynomial2& poly);

}  // namespace orvane
