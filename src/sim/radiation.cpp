#include "sim/radiation.h"

#include <cmath>

namespace orvane {

namespace {

constexpr double kPi = 3.141592653589793;

// sin(atan(u)) as u / sqrt(1 + u^2), which spares two library calls per
// driver and point. Worked in double it strays up to 3 units in the last
// place from the library's sin(atan(u)); in extended precision it stays
// within one. A slope of +-infinity (the listener straight above or below an
// acoustic centre at zero axial distance) is +-1, as sin(atan(u)) gives.
double SineOfSlope(double u) {
    if (std::isinf(u)) return u > 0.0 ? 1.0 : -1.0;
    const long double w = u;
    return static_cast<double>(w / std::sqrt(1.0L + w * w));
}

// The piston directivity from sin(alpha).
double DirectivityOfSine(double sinAlpha, double f, double rho) {
    const double x = 6.283185307179586 * f * rho * sinAlpha / kSpeedOfSound;
    if (std::fabs(x) > 6.0) return 0.01;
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
    return sum;
}

}  // namespace

ListeningDirection DirectionOf(double theta, std::uint8_t circular) {
    ListeningDirection dir;
    dir.sinTheta = std::sin(theta);
    dir.cosTheta = std::cos(theta);
    dir.tanTheta = circular ? 0.0 : std::tan(theta);
    dir.circular = circular;
    return dir;
}

void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       std::uint8_t circular, Complex h, Radiation& out) {
    RadiateToListener(f, DirectionOf(theta, circular), a, b, rho, d, h, out);
}

void RadiateToListener(double f, const ListeningDirection& direction, double a, double b,
                       double rho, double d, Complex h, Radiation& out) {
    const bool circular = direction.circular != 0;
    const double y = circular ? b + d * direction.sinTheta : b + d * direction.tanTheta;

    // The directivity angle uses the axial term a + D with either boundary.
    // A listener level with the acoustic centre (a + D = 0) on its axis
    // (y = 0) would give 0/0: that is on-axis.
    const double axial = a + d;
    const double sinAlpha = (axial == 0.0 && y == 0.0) ? 0.0 : SineOfSlope(y / axial);
    const Complex hd = ComplexScale(DirectivityOfSine(sinAlpha, f, rho), h);

    const double x = circular ? a + d * direction.cosTheta : a + d;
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
    // sin(-phi) is -sin(phi) to the last bit.
    out.delayPhasor = Complex{e.re, -e.im};
}

// 2 J1(x) / x to the x^14 term, powers by repeated multiplication; the last
// divisor is the rounded value the program has always used.
void PistonDirectivity(double alpha, double f, double rho, double& directivity) {
    directivity = DirectivityOfSine(std::sin(alpha), f, rho);
}

}  // namespace orvane
