#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "numeric/complex.h"
#include "numeric/columns.h"

namespace orvane {

// Speed of sound in feet per second.
inline constexpr double kSpeedOfSound = 1131.0;

// The terms of a listening angle theta that every driver of a point shares,
// worked out once per angle: its sine and cosine, and on a line parallel to
// the baffle (not circular) its tangent. A direction off the drivers'
// vertical plane (sim/sphere_direction.h) also moves the listener sideways:
// on the sphere of the listening distance it lies D * sinTheta above the
// axis, D * cosTheta in front of the baffle and D * sideways to the side.
struct ListeningDirection {
    double sinTheta = 0.0;
    double cosTheta = 1.0;
    double tanTheta = 0.0;
    bool circular = false;
    double sideways = 0.0;
};

ListeningDirection DirectionOf(double theta, bool circular);

// The part of one driver's path to the listener that does not depend on
// frequency, worked out once per listening direction: the sine of the angle
// off the driver's axis, the path length r, the spreading D / r and 2 pi r.
struct DriverPath {
    double sinAlpha = 0.0;
    double length = 0.0;     // r, feet
    double spreading = 1.0;  // D / r, 1 for a zero path
    double twoPiLength = 0.0;  // 2 pi r: the phase at f is -(2 pi r f / c)
};

// One placement's path at each point.
template <int N>
struct PathColumn {
    Column<N> sinAlpha;
    Column<N> length;
    Column<N> twoPiLength;
    Column<N> spreading;
    DriverPath At(int i) const {
        return DriverPath{sinAlpha[i], length[i], spreading[i], twoPiLength[i]};
    }
    void Set(int i, const DriverPath& p) {
        sinAlpha[i] = p.sinAlpha;
        length[i] = p.length;
        twoPiLength[i] = p.twoPiLength;
        spreading[i] = p.spreading;
    }
};

// sin(atan(u)) as u / sqrt(1 + u^2), which spares two library calls per
// driver and point. Worked in double it strays up to 3 units in the last
// place from the library's sin(atan(u)); in extended precision it stays
// within one. A slope of +-infinity (the listener straight above or below an
// acoustic centre at zero axial distance) is +-1, as sin(atan(u)) gives.
inline double SineOfSlope(double u) {
    if (std::isinf(u)) return u > 0.0 ? 1.0 : -1.0;
    const long double w = u;
    return static_cast<double>(w / std::sqrt(1.0L + w * w));
}

// The path from an acoustic centre a behind the baffle and b below the
// listening axis to a listener at distance d in each of the directions, on a
// circle or a line parallel to the baffle. Lengths in feet.
template <int N>
PathColumn<N> PathColumnOf(const std::array<ListeningDirection, N>& directions, double a, double b,
                           double d) {
    // The listener's height above the acoustic centre, and its distance in
    // front of it: on the circle both move with the angle, on the line only
    // the height does. Off the vertical plane the listener is also z to the
    // side, and its distance from the driver's axis is the length of (y, z).
    Column<N> y;
    Column<N> x;
    Column<N> z;
    Column<N> offAxis;
    for (int i = 0; i < N; ++i) {
        const ListeningDirection& dir = directions[i];
        y[i] = dir.circular ? b + d * dir.sinTheta : b + d * dir.tanTheta;
        x[i] = dir.circular ? a + d * dir.cosTheta : a + d;
        z[i] = d * dir.sideways;
        // In the vertical plane the signed height itself, as it always was.
        offAxis[i] = z[i] == 0.0 ? y[i] : std::hypot(y[i], z[i]);
    }
    // The directivity angle uses the axial term a + D with either boundary
    // and in every direction, so that behind the baffle a driver is seen as
    // it is in front. A listener level with the acoustic centre (a + D = 0)
    // on its axis would give 0/0: that is on-axis.
    const double axial = a + d;
    PathColumn<N> path;
    for (int i = 0; i < N; ++i) {
        path.sinAlpha[i] =
            (axial == 0.0 && offAxis[i] == 0.0) ? 0.0 : SineOfSlope(offAxis[i] / axial);
    }
    for (int i = 0; i < N; ++i) {
        // z is 0 in the vertical plane, and adding +0 changes no bit.
        const double r = std::sqrt(x[i] * x[i] + y[i] * y[i] + z[i] * z[i]);
        path.length[i] = r;
        path.twoPiLength[i] = r * 2.0 * std::numbers::pi;
        // Spreading relative to the listening distance. A zero path (the
        // acoustic centre at the listening point, with D = 0 or with the
        // driver placed out at the listener) would make D / r infinite or
        // 0/0: the driver keeps its level instead.
        path.spreading[i] = r == 0.0 ? 1.0 : d / r;
    }
    return path;
}

// The same for one direction.
DriverPath PathOf(const ListeningDirection& direction, double a, double b, double d);

// 2 J1(x) / x of a rigid circular piston of radius rho at each point, from
// the sines of its angles off the axis and the frequencies (Hz),
// x = k rho sin(alpha): the series to the x^14 term, powers by repeated
// multiplication, the last divisor the rounded value the program has always
// used; 0.01 beyond |x| > 6.
template <int N>
Column<N> PistonDirectivityColumn(const Column<N>& sinAlpha, const Column<N>& f, double rho) {
    static constexpr double kDivisors[] = {8.0,         192.0,          9216.0,
                                           737280.0,    88473600.0,     14863564800.0,
                                           3329440000000.0};
    // Term by term down the whole column: each pass is a plain loop over
    // the points, which the compiler pairs in vector registers.
    Column<N> x;
    Column<N> power;
    Column<N> sum;
    for (int j = 0; j < N; ++j) {
        x[j] = 6.283185307179586 * f[j] * rho * sinAlpha[j] / kSpeedOfSound;
        power[j] = 1.0;
        sum[j] = 1.0;
    }
    double sign = -1.0;
    for (double divisor : kDivisors) {
        for (int j = 0; j < N; ++j) {
            power[j] = power[j] * x[j] * x[j];
            sum[j] += sign * power[j] / divisor;
        }
        sign = -sign;
    }
    for (int j = 0; j < N; ++j) {
        if (std::fabs(x[j]) > 6.0) sum[j] = 0.01;
    }
    return sum;
}

// One driver's response carried along its path to the listener at each
// point: H * directivity * (D / r) * e^(-j 2 pi f r / c), and the phasor
// e^(+j 2 pi f r / c) that cancels the travel time.
template <int N>
struct CarriedColumns {
    ComplexColumn<N> carried;
    ComplexColumn<N> delayPhasor;
};

template <int N>
CarriedColumns<N> CarryAlongColumn(const PathColumn<N>& path, const Column<N>& f, double rho,
                                   const ComplexColumn<N>& h) {
    const Column<N> directivity = PistonDirectivityColumn<N>(path.sinAlpha, f, rho);
    Column<N> phase;
    for (int i = 0; i < N; ++i) phase[i] = -(path.twoPiLength[i] * f[i] / kSpeedOfSound);
    // cos and sin of every phase in one call each (the same values as two
    // calls); sin(-phi) is -sin(phi) to the last bit.
    Column<N> sine;
    Column<N> cosine;
    for (int i = 0; i < N; ++i) ::sincos(phase[i], &sine[i], &cosine[i]);
    CarriedColumns<N> out;
    for (int i = 0; i < N; ++i) {
        const Complex hd = ComplexScale(directivity[i], h.At(i));
        const Complex e{cosine[i], sine[i]};
        out.carried.Set(i, ComplexScale(path.spreading[i], ComplexMul(hd, e)));
        out.delayPhasor.Set(i, Complex{e.re, -e.im});
    }
    return out;
}

// Result of carrying one driver to the listening point.
struct Radiation {
    Complex carried;      // H * directivity * (D / r) * e^(-j 2 pi f r / c)
    Complex delayPhasor;  // e^(+j 2 pi f r / c): cancels the travel time
    double pathLength = 0.0;  // r, feet
    double phase = 0.0;       // -(2 pi f r / c), radians
};

// Path and carrying at once for one point at listening angle theta (radians,
// positive upwards), on a circle (circular) or a line parallel to the baffle
// (not circular).
void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       bool circular, Complex h, Radiation& out);

// The directivity of one piston at angle alpha from its axis.
void PistonDirectivity(double alpha, double f, double rho, double& directivity);

}  // namespace orvane
