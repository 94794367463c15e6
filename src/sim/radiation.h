#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numeric/complex.h"

namespace orvane {

// Speed of sound in feet per second.
inline constexpr double kSpeedOfSound = 1131.0;

// Result of carrying one driver to the listening point.
struct Radiation {
    Complex carried;      // H * directivity * (D / r) * e^(-j 2 pi f r / c)
    Complex delayPhasor;  // e^(+j 2 pi f r / c): cancels the travel time
    double pathLength = 0.0;  // r, feet
    double phase = 0.0;       // -(2 pi f r / c), radians
};

// The terms of a listening angle theta that every driver of a point shares,
// worked out once per angle: its sine and cosine, and on a line parallel to
// the baffle (not circular) its tangent.
struct ListeningDirection {
    double sinTheta = 0.0;
    double cosTheta = 1.0;
    double tanTheta = 0.0;
    bool circular = false;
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

// The path from an acoustic centre a behind the baffle and b below the
// listening axis to a listener at distance d in the given direction, on a
// circle or a line parallel to the baffle. Lengths in feet.
DriverPath PathOf(const ListeningDirection& direction, double a, double b, double d);

// Carries the driver response h along the path at frequency f (Hz), given the
// piston's directivity on this path at f (PistonDirectivities).
Radiation CarryAlong(const DriverPath& path, double f, double directivity, Complex h);

// Both steps at once for a listening angle theta (radians, positive upwards),
// on a circle (circular) or a line parallel to the baffle (not circular).
void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       bool circular, Complex h, Radiation& out);

// Directivity 2 J1(x) / x of a rigid circular piston of radius rho at angle
// alpha from its axis, x = k rho sin(alpha), from a truncated series; 0.01
// beyond |x| > 6.
void PistonDirectivity(double alpha, double f, double rho, double& directivity);

// The directivity of N pistons at one frequency from the sines of their
// angles: 2 J1(x) / x to the x^14 term, powers by repeated multiplication, the
// last divisor the rounded value the program has always used. The pistons'
// series are worked side by side so that their chains of products overlap
// (each value is the same as worked alone).
template <std::size_t N>
std::array<double, N> PistonDirectivities(const std::array<double, N>& sinAlpha, double f,
                                          const std::array<double, N>& rho) {
    static constexpr double kDivisors[] = {8.0,         192.0,          9216.0,
                                           737280.0,    88473600.0,     14863564800.0,
                                           3329440000000.0};
    std::array<double, N> x{};
    std::array<double, N> power{};
    std::array<double, N> sum{};
    for (std::size_t j = 0; j < N; ++j) {
        x[j] = 6.283185307179586 * f * rho[j] * sinAlpha[j] / kSpeedOfSound;
        power[j] = 1.0;
        sum[j] = 1.0;
    }
    double sign = -1.0;
    for (double divisor : kDivisors) {
        for (std::size_t j = 0; j < N; ++j) {
            power[j] = power[j] * x[j] * x[j];
            sum[j] += sign * power[j] / divisor;
        }
        sign = -sign;
    }
    for (std::size_t j = 0; j < N; ++j) {
        if (std::fabs(x[j]) > 6.0) sum[j] = 0.01;
    }
    return sum;
}

}  // namespace orvane
