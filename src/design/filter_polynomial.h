#pragma once

#include <array>
#include <cstdint>

#include "numeric/columns.h"
#include "numeric/complex.h"
#include "numeric/polynomial.h"

namespace orvane {

// Fills poly with the upper roll-off of a driver: Butterworth for 0 dB ripple,
// equal-ripple for 1 and 3 dB, scaled to a constant term of 1. Entries above
// the order become 0. An order outside 1..4 leaves poly as it is.
void RollOffPolynomial(std::uint16_t order, std::uint16_t rippleDb, FilterPolynomial& poly);

// The roll-off orders and ripples the table has: orders 1 to 4, ripples of
// 0, 1 and 3 dB.
inline constexpr std::uint16_t kLowestRollOffOrder = 1;
inline constexpr std::uint16_t kHighestRollOffOrder = 4;
inline constexpr std::array<std::uint16_t, 3> kRollOffRipples{0, 1, 3};
bool RollOffOrderAccepted(std::uint16_t order);
bool RollOffRippleAccepted(std::uint16_t rippleDb);

// 1 / D(j*x) for the polynomial D of degree n (0..4); poly[0] is taken as 1.
// x = f/fc gives a low-pass with corner fc, x = -fc/f the matching high-pass.
Complex AllPoleResponse(std::uint16_t n, FilterPolynomial poly, double x);

// The same at every point of a column of x: Horner's rule at s = j*x with
// the real and imaginary parts kept apart (poly[0] is not read), step by step
// down the column.
template <int N>
ComplexColumn<N> AllPoleColumn(std::uint16_t n, const FilterPolynomial& poly, const Column<N>& x) {
    if (n > 4) n = 4;  // the array holds degree 4 at most
    Column<N> p;
    Column<N> q;
    p.fill(1.0);
    q.fill(0.0);
    for (std::uint16_t k = 1; k <= n; ++k) {
        for (int j = 0; j < N; ++j) {
            const double pk = poly[k] - x[j] * q[j];
            const double qk = x[j] * p[j];
            p[j] = pk;
            q[j] = qk;
        }
    }
    ComplexColumn<N> response;
    for (int j = 0; j < N; ++j) {
        const double d = p[j] * p[j] + q[j] * q[j];
        response.Set(j, Complex{p[j] / d, -q[j] / d});
    }
    return response;
}

// target[k] := source[n-k] for k = 0..n; entries above n are not touched.
// source is a copy, so target may be the same array.
void ReversePolynomial(std::uint16_t n, FilterPolynomial source, FilterPolynomial& target);

// A high-pass of degree highDegree with corner fLow in cascade with a
// low-pass of degree lowDegree with corner fHigh, evaluated at f (Hz).
void BandPassResponse(FilterPolynomial highPoly, std::uint16_t highDegree, double f, double fLow,
                      double fHigh, FilterPolynomial lowPoly, std::uint16_t lowDegree,
                      Complex& result);

// The same at every frequency of a column.
template <int N>
ComplexColumn<N> BandPassColumn(const FilterPolynomial& highPoly, std::uint16_t highDegree,
                                const Column<N>& f, double fLow, double fHigh,
                                const FilterPolynomial& lowPoly, std::uint16_t lowDegree) {
    Column<N> highX;
    Column<N> lowX;
    for (int j = 0; j < N; ++j) {
        highX[j] = -fLow / f[j];
        lowX[j] = f[j] / fHigh;
    }
    return ProductColumn<N>(AllPoleColumn<N>(highDegree, highPoly, highX),
                            AllPoleColumn<N>(lowDegree, lowPoly, lowX));
}

// A second-order box polynomial widened to the five-coefficient layout
// (entries 3 and 4 zero), for the evaluators above.
FilterPolynomial WidenPolynomial(const BoxPolynomial2& poly);

}  // namespace orvane
