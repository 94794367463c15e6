#include "numeric/complex.h"

#include <cmath>
#include <numbers>

namespace orvane {

namespace {

using std::numbers::pi;

double PhaseOf(Complex z) {
    if (z.re == 0.0) return pi / 2.0 * Sign(z.im);
    // A negative zero imaginary part (a real value scaled by -1) must not
    // turn the negative real axis into -pi: the phase lies in (-pi, pi].
    if (z.im == 0.0) return z.re > 0.0 ? 0.0 : pi;
    return std::atan2(z.im, z.re);
}

}  // namespace

// The magnitude avoids squaring a component on its own: the larger part times
// sqrt(1 + q^2), q the ratio of the smaller to the larger (|im| counts as the
// larger when both are equal). Exact zeros are handled before any ratio.
PolarForm ComplexPolar(Complex z) {
    PolarForm p;
    const double are = std::fabs(z.re);
    const double aim = std::fabs(z.im);
    if (z.re == 0.0) {
        p.magnitude = aim;
    } else if (z.im == 0.0) {
        p.magnitude = are;
    } else if (are > aim) {
        const double q = aim / are;
        p.magnitude = are * std::sqrt(1.0 + q * q);
    } else {
        const double q = are / aim;
        p.magnitude = aim * std::sqrt(1.0 + q * q);
    }
    p.phase = PhaseOf(z);
    return p;
}

double ComplexPhase(Complex z) { return PhaseOf(z); }

double Sign(double x) {
    if (x == 0.0) return 0.0;
    return x / std::fabs(x);
}

double Power(double x, double y) {
    if (std::fabs(y) < 11.0 && y >= 0.0 && y == std::floor(y)) {
        double result = 1.0;
        double b = x;
        int k = static_cast<int>(y);
        while (k > 0) {
            if (k % 2 == 1) result *= b;
            b *= b;
            k /= 2;
        }
        return result;
    }
    return std::pow(x, y);
}

}  // namespace orvane
