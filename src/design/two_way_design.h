#pragma once

#include <cstdint>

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

}  // namespace orvane
