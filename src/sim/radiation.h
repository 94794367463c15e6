#pragma once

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
// the baffle (circular = 0) its tangent.
struct ListeningDirection {
    double sinTheta = 0.0;
    double cosTheta = 1.0;
    double tanTheta = 0.0;
    std::uint8_t circular = 0;
};

ListeningDirection DirectionOf(double theta, std::uint8_t circular);

// Carries the driver response h from an acoustic centre a behind the baffle
// and b below the listening axis to a listener at distance d and angle theta
// (radians, positive upwards), on a circle (circular = 1) or a line parallel
// to the baffle (circular = 0). rho is the piston radius; lengths in feet.
void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       std::uint8_t circular, Complex h, Radiation& out);
void RadiateToListener(double f, const ListeningDirection& direction, double a, double b,
                       double rho, double d, Complex h, Radiation& out);

// Directivity 2 J1(x) / x of a rigid circular piston of radius rho at angle
// alpha from its axis, x = k rho sin(alpha), from a truncated series; 0.01
// beyond |x| > 6.
void PistonDirectivity(double alpha, double f, double rho, double& directivity);

}  // namespace orvane
