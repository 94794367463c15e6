#include "sim/levels.h"

#include <cmath>

namespace orvane {

double Decibels(Complex z) { return PowerDecibels(z.re * z.re + z.im * z.im); }

double PowerDecibels(double power) {
    // Also catches a power that underflows to 0 and a NaN, which would
    // otherwise reach the row mapping as no number at all.
    if (!(power > 0.0)) return kDecibelFloor;
    const double db = 10.0 * std::log10(power);
    return db < kDecibelFloor ? kDecibelFloor : db;
}

double DecibelsToPower(double db) { return std::pow(10.0, db / 10.0); }

}  // namespace orvane
