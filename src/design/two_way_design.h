#pragma once

#include <cstdint>
#include <optional>

#include "design/filter_polynomial.h"
#include "model/design.h"

namespace orvane {

// The two-way crossover polynomial of order n: all-pass (fixed
// polynomials), or compromise with a peak (orders 2, 4) or dip (order 3)
// of dipPeakDb. Sets elements 0 and n to 1 and fills 1..n-1; elements above n
// are left as they are. An order above 4 leaves poly untouched, since it holds
// five coefficients only.
void DesignTwoWayCrossover(TwoWayType type, std::uint16_t order, double dipPeakDb,
                           FilterPolynomial& poly);

// The orders a two-way type takes, up to kHighestCrossoverOrder: the
// all-pass type starts at 1, the compromise type at 2 (a first-order
// section has no peak or dip to choose).
std::uint16_t LowestTwoWayOrder(TwoWayType type);
bool TwoWayOrderAccepted(TwoWayType type, std::uint16_t order);

// The compromise type's dip or peak at the crossover, in dB.
inline constexpr double kLeastDipPeakDb = 0.0;
inline constexpr double kMostDipPeakDb = 3.0;
bool DipPeakAccepted(double dipPeakDb);

// The even orders leave no choice of high-pass sign: the second-order
// sections sum without a null at the crossover frequency only with the high
// pass inverted, the fourth-order ones only in phase. Nothing for the odd
// orders, whose sign is asked.
std::optional<double> FixedHighPolarity(std::uint16_t order);

// What the two-way form derives from its answers: the high-pass sign of an
// even order and the polynomial.
void DeriveTwoWayCrossover(Crossover& xo);

}  // namespace orvane
