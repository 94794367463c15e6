#include "sim/radiation.h"

#include <cmath>
#include <numbers>

namespace orvane {

namespace {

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

}  // namespace

ListeningDirection DirectionOf(double theta, bool circular) {
    ListeningDirection dir;
    dir.sinTheta = std::sin(theta);
    dir.cosTheta = std::cos(theta);
    dir.tanTheta = circular ? 0.0 : std::tan(theta);
    dir.circular = circular;
    return dir;
}

void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       bool circular, Complex h, Radiation& out) {
    const DriverPath path = PathOf(DirectionOf(theta, circular), a, b, d);
    out = CarryAlong(path, f, PistonDirectivities<1>({path.sinAlpha}, f, {rho})[0], h);
}

DriverPath PathOf(const ListeningDirection& direction, double a, double b, double d) {
    const bool circular = direction.circular;
    const double y = circular ? b + d * direction.sinTheta : b + d * direction.tanTheta;

    // The directivity angle uses the axial term a + D with either boundary.
    // A listener level with the acoustic centre (a + D = 0) on its axis
    // (y = 0) would give 0/0: that is on-axis.
    const double axial = a + d;
    DriverPath path;
    path.sinAlpha = (axial == 0.0 && y == 0.0) ? 0.0 : SineOfSlope(y / axial);

    const double x = circular ? a + d * direction.cosTheta : a + d;
    const double r = std::sqrt(x * x + y * y);
    path.length = r;
    path.twoPiLength = r * 2.0 * std::numbers::pi;
    // Spreading relative to the listening distance. A zero path (the
    // acoustic centre at the listening point, with D = 0 or with the driver
    // placed out at the listener) would make D / r infinite or 0/0: the
    // driver keeps its level instead.
    path.spreading = r == 0.0 ? 1.0 : d / r;
    return path;
}

Radiation CarryAlong(const DriverPath& path, double f, double directivity, Complex h) {
    Radiation out;
    out.pathLength = path.length;
    out.phase = -(path.twoPiLength * f / kSpeedOfSound);
    const Complex hd = ComplexScale(directivity, h);
    // cos and sin in one call (the same values as two); sin(-phi) is
    // -sin(phi) to the last bit. The two results are read back one by one:
    // a single wide load of both would wait for the stores to retire.
    double sine = 0.0;
    double cosine = 0.0;
    ::sincos(out.phase, &sine, &cosine);
    const Complex e{cosine, sine};
    out.carried = ComplexScale(path.spreading, ComplexMul(hd, e));
    out.delayPhasor = Complex{e.re, -e.im};
    return out;
}

void PistonDirectivity(double alpha, double f, double rho, double& directivity) {
    directivity = PistonDirectivities<1>({std::sin(alpha)}, f, {rho})[0];
}

}  // namespace orvane
