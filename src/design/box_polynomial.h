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

// What a driver's low end derives from its answered questions, in one place
// so that a design file's hand edit gives exactly what typing it into the
// driver form gives.
//
// A closed box (a closed woofer, a midrange, a tweeter): second order from
// its q, with stand-ins for the compliance and box losses that keep it out
// of the vented-box terms of the simulation.
void DeriveClosedBox(DriverData& driver, std::span<double> boxPoly);
// A closed woofer also has no separate fs, Fb, Vas and Vb: fs and Fb take
// its in-box resonance, Vas and Vb are 1.
void DeriveClosedWoofer(DriverData& driver, std::span<double> boxPoly);
// A vented woofer: the tuning and compliance ratios, then its fourth-order
// polynomial.
void DeriveVentedWoofer(DriverData& driver, std::span<double, 5> boxPoly);

// The woofer by its box: closed or vented as above. An enclosure that is
// neither (an entry the form keeps to show again) derives nothing.
void DeriveWoofer(DriverData& woofer, std::span<double, 5> boxPoly);
// A midrange or a tweeter: always in a closed box.
void DeriveSmallDriver(DriverData& driver, std::span<double> boxPoly);

}  // namespace orvane
