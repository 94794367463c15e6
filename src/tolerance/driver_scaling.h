#pragma once

// What a drawn resonance or Q means for a driver as the design stores it.

#include <span>

#include "model/design.h"

namespace orvane::tolerance {

// Relative changes of a driver's resonance and Q (0.02 is 2 % higher).
struct DriverChange {
    double resonance = 0.0;
    double q = 0.0;
};

// The driver with its resonance and Q changed, its low-end polynomial
// following (`boxPoly` is the design's polynomial of that driver).
//
// A closed box (a closed woofer, a midrange, a tweeter): its in-box
// resonance and Q are the driver's free-air ones times sqrt(1 + alpha), so a
// relative change of the driver's is the same change of the box's; the
// polynomial [1, 1/q, 1] is normalised to the resonance and takes the new Q.
// A vented woofer: the driver's fs and Qts change and the box's tuning fb
// does not, so the tuning ratio h = fb / fs moves and the fourth-order
// alignment (with the stored losses and compliance ratio) is worked afresh.
// A change of exactly 0 leaves every stored value as it is.
void ChangeDriver(DriverData& driver, std::span<double> boxPoly, DriverChange change);

}  // namespace orvane::tolerance
