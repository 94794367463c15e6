#pragma once

#include <span>

#include "model/design.h"

namespace orvane {

// Second-order low end of a closed box, a midrange or a tweeter: [1, 1/q, 1]
// in elements 0 to 2; any further elements are left as they are.
void SetClosedBoxPolynomial(double q, std::span<double> boxPoly);

// Fourth-order vented-box alignment of a woofer from its fs, Qts, QL,
// tuning ratio h and compliance ratio alpha: sets `resonance` to fs * sqrt(h)
// (the frequency the polynomial is normalised to), `boxOrder` to 4 and
// elements 0 to 4 of the polynomial.
void SetVentedBoxPolynomial(DriverData& driver, std::span<double, 5> boxPoly);

}  // namespace orvane
