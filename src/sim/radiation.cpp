#include "sim/radiation.h"

#include <cmath>

namespace orvane {

namespace {
constexpr double kPi = 3.141592653589793;
}

void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       std::uint8_t circular, Complex h, Radiation& out) {
    const double y = circular ? b + d * std::sin(theta) : b + d * std::tan(theta);

    // The directivity angle uses the axial term a + D with either boundary.
    // A listener level with the acoustic centre (a + D = 0) on its axis
    // (y = 0) would give 0/0: that is on-axis.
    const double axial = a + d;
    const double alpha = (axial == 0.0 && y == 0.0) ? 0.0 : std::atan(y / axial);
    double dir = 0.0;
    PistonDirectivity(alpha, f, rho, dir);
    const Complex hd = ComplexScale(dir, h);

    const double x = circular ? a + d * std::cos(theta) : a + d;
    const double r = std::sqrt(x * x + y * y);
    out.pathLength = r;
    const double phi = -(r * 2.0 * kPi * f / kSpeedOfSound);
    out.phase = phi;

    const Complex e{std::cos(phi), std::sin(phi)};
    // Spreading relative to the listening distance. A zero path (the
    // acoustic centre at the listening point, with D = 0 or with the driver
    // placed out at the listener) would make D / r infinite or 0/0: the
    // driver keeps its level instead.
    const double spreading = r == 0.0 ? 1.0 : d / r;
    out.carried = ComplexScale(spreading, ComplexMul(hd, e));
    out.delayPhasor = e;
    out.delayPhasor.im = std::sin(-phi);
}

// 2 J1(x) / x to the x^14 term, powers by repeated multiplication; the last
// divisor is the rounded value the program has always used.
void PistonDirectivity(double alpha, double f, double rho, double& directivity) {
    const double x = 6.283185307179586 * f * rho * std::sin(alpha) / kSpeedOfSound;
    if (std::fabs(x) > 6.0) {
        directivity = 0.01;
        return;
    }
    static constexpr double kDivisors[] = {8.0,         192.0,          9216.0,
                                           737280.0,    88473600.0,     14863564800.0,
                                           3329440000000.0};
    double power = 1.0;
    double sum = 1.0;
    double sign = -1.0;
    for (double divisor : kDivisors) {
        power = power * x * x;
        sum += sign * power / divisor;
        sign = -sign;
    }
    directivity = sum;
}

}  // namespace orvane
