#include "sim/radiation.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using std::numbers::pi;

static_assert(kSpeedOfSound == 1131.0, "feet per second at room temperature");

// At 282.75 Hz the wavelength is 1131 / 282.75 = 4 ft: a path of r feet
// turns the phase by r / 4 whole turns, so the lengths below (right
// triangles with 12, 5, 13 and 12, 9, 15) give quarter turns.
constexpr double kFourFootWave = 282.75;

Radiation Rad(double f, double theta, double a, double b, double rho, double d,
              std::uint8_t circular, Complex h = {1, 0}) {
    Radiation out;
    RadiateToListener(f, theta, a, b, rho, d, circular, h, out);
    return out;
}

double Magnitude(Complex z) { return std::hypot(z.re, z.im); }

void ExpectNear(Complex actual, Complex expected, const std::string& what, double tol = 1e-12) {
    EXPECT_NEAR(actual.re, expected.re, tol) << what;
    EXPECT_NEAR(actual.im, expected.im, tol) << what;
}

// A piston of radius 0 radiates alike in every direction, so what is left
// is spreading (D / r) and delay.
TEST(RadiateToListener, SpreadingAndDelayOverHandWorkedPaths) {
    struct Case {
        const char* name;
        double theta, a, b;
        std::uint8_t circular;
        double r;
        Complex carried, phasor;  // of a unit response
    };
    const double atan512 = std::atan(5.0 / 12);
    const Case cases[] = {
        // 12 ft straight ahead: three whole turns, full level.
        {"on the axis", 0.0, 0.0, 0.0, 0, 12.0, {1, 0}, {1, 0}},
        // 3 ft behind the baffle: 15 ft, 3.75 turns, 12/15 of the level.
        {"behind the baffle", 0.0, 3.0, 0.0, 1, 15.0, {0, 0.8}, {0, -1}},
        // 5 ft below the axis: 13 ft, 3.25 turns.
        {"below the axis", 0.0, 0.0, 5.0, 0, 13.0, {0, -12.0 / 13}, {0, 1}},
        // The listener 5 ft up on the line faces a driver 5 ft up.
        {"listener level with it", atan512, 0.0, -5.0, 0, 12.0, {1, 0}, {1, 0}},
        // On the line the listener at atan(5/12) is 13 ft from the reference.
        {"line, off the axis", atan512, 0.0, 0.0, 0, 13.0, {0, -12.0 / 13}, {0, 1}},
        // On the circle every angle is 12 ft from the reference point.
        {"circle, off the axis", 0.7, 0.0, 0.0, 1, 12.0, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        const Radiation out = Rad(kFourFootWave, c.theta, c.a, c.b, 0.0, 12.0, c.circular);
        EXPECT_NEAR(out.pathLength, c.r, 1e-12) << c.name;
        EXPECT_NEAR(out.phase, -2 * pi * c.r / 4, 1e-12) << c.name;
        ExpectNear(out.carried, c.carried, c.name);
        ExpectNear(out.delayPhasor, c.phasor, c.name);
    }
}

// Whatever the geometry, the phasor has unit length and undoes the travel
// time: times the carried response it leaves a real value, the response
// scaled by directivity and spreading alone. A doubled path halves the level.
TEST(RadiateToListener, DelayPhasorCancelsTheTravelTime) {
    for (std::uint8_t circular : {0, 1}) {
        for (double theta : {-0.5, 0.0, 0.26, 1.2}) {
            const Radiation out = Rad(3000.0, theta, 0.1, -0.4, 0.05, 10.0, circular, {0.6, 0});
            EXPECT_NEAR(Magnitude(out.delayPhasor), 1.0, 1e-15) << theta;
            const Complex undone = ComplexMul(out.carried, out.delayPhasor);
            EXPECT_NEAR(undone.im, 0.0, 1e-15) << theta;
            EXPECT_NEAR(std::fabs(undone.re), Magnitude(out.carried), 1e-15) << theta;
        }
    }
    const Radiation twiceAsFar = Rad(1000.0, 0.0, 10.0, 0.0, 0.3, 10.0, 0, {1, 0});
    EXPECT_NEAR(Magnitude(twiceAsFar.carried), 0.5, 1e-15);
}

double Piston(double x) { return 2 * std::cyl_bessel_j(1.0, x) / x; }

// x = k rho sin(alpha), with k = 2 pi f / c; at f = c / (2 pi) Hz, k = 1.
constexpr double kUnitWaveNumber = 1131.0 / (2 * pi);

double DirectivityAt(double x) {
    double d = 0.0;
    PistonDirectivity(pi / 2, kUnitWaveNumber, x, d);
    return d;
}

TEST(PistonDirectivity, FollowsTheRigidPistonUpToItsFloor) {
    EXPECT_EQ(DirectivityAt(0.0), 1.0);
    double onAxis = -1.0;
    PistonDirectivity(0.0, 5000.0, 0.3, onAxis);
    EXPECT_EQ(onAxis, 1.0);
    // The eight-term series is the piston's 2 J1(x) / x where it has
    // converged, and close to it out to the floor.
    for (double x : {0.5, 1.0, 2.0, 3.0}) EXPECT_NEAR(DirectivityAt(x), Piston(x), 1e-7) << x;
    for (double x : {4.0, 5.0}) EXPECT_NEAR(DirectivityAt(x), Piston(x), 1e-3) << x;
    EXPECT_NEAR(DirectivityAt(5.9), Piston(5.9), 5e-3);
    // Even in x: the same above and below the driver's axis.
    EXPECT_EQ(DirectivityAt(-2.5), DirectivityAt(2.5));
    // The first null of the piston, at the first zero of J1 (3.8317), and
    // the reversed side lobe beyond it.
    EXPECT_GT(DirectivityAt(3.8316), 0.0);
    EXPECT_LT(DirectivityAt(3.8318), 0.0);
    EXPECT_NEAR(DirectivityAt(5.14), -0.1325, 1e-4);
    // The last divisor is the rounded 3329440000000, not 3329438515200;
    // the series at 5.9 with it, in exact arithmetic, is -0.10209537359259008
    // (the exact divisor gives 8.3e-9 less).
    EXPECT_NEAR(DirectivityAt(5.9), -0.10209537359259008, 1e-12);
    // Beyond |x| = 6 the level is held at -40 dB, on either side of the axis.
    EXPECT_EQ(DirectivityAt(6.001), 0.01);
    EXPECT_EQ(DirectivityAt(-7.0), 0.01);
    EXPECT_EQ(DirectivityAt(100.0), 0.01);
}

// The directivity angle is measured against a + D on either boundary: on
// the circle at 30 degrees a listener 10 ft away is 5 ft up, and the piston
// is seen at atan(5 / 10), not at 30 degrees, while the path stays 10 ft.
TEST(RadiateToListener, CircleAimsAtAPlusDButTravelsTheArc) {
    const double rho = 3.0;  // k rho = 3 at kUnitWaveNumber
    const Radiation out = Rad(kUnitWaveNumber, pi / 6, 0.0, 0.0, rho, 10.0, 1);
    EXPECT_NEAR(out.pathLength, 10.0, 1e-12);
    const double seen = 3.0 * std::sin(std::atan(0.5));
    EXPECT_NEAR(Magnitude(out.carried), std::fabs(Piston(seen)), 1e-7);
    EXPECT_GT(std::fabs(Piston(seen) - Piston(3.0 * 0.5)), 0.01);  // the two angles differ
}

TEST(RadiateToListener, DegenerateGeometriesGiveFiniteResults) {
    struct Case {
        const char* name;
        double theta, a, b, d;
        std::uint8_t circular;
        double magnitude;  // of the carried unit response
    };
    const Case cases[] = {
        // Listener, driver and reference point all in one place: r = D = 0.
        {"all at the reference point", 0.0, 0.0, 0.0, 0.0, 0, 1.0},
        {"all at the reference point, circular", 0.0, 0.0, 0.0, 0.0, 1, 1.0},
        // a + D = 0 with the listener level with the driver (y = 0).
        {"a + D zero on the driver's level", 0.3, -10.0, -10.0 * std::sin(0.3), 10.0, 1,
         10.0 / (10.0 - 10.0 * std::cos(0.3))},
        // The acoustic centre out at the listener itself: r = 0 with D = 10.
        {"driver at the listener", 0.0, -10.0, 0.0, 10.0, 0, 1.0},
        // Listening distance 0, driver elsewhere: nothing reaches the listener.
        {"no listening distance", 0.0, 0.5, 0.0, 0.0, 0, 0.0},
        // The ends of the pattern sweep on the line: the listener is as good
        // as infinitely far away, and the point lies at the centre.
        {"line at +90 degrees", pi / 2, 0.1, 0.2, 10.0, 0, 0.0},
        {"line at -90 degrees", -pi / 2, 0.1, 0.2, 10.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        const Radiation out = Rad(5000.0, c.theta, c.a, c.b, 0.1, c.d, c.circular);
        EXPECT_TRUE(std::isfinite(out.carried.re) && std::isfinite(out.carried.im)) << c.name;
        EXPECT_TRUE(std::isfinite(out.delayPhasor.re) && std::isfinite(out.delayPhasor.im))
            << c.name;
        EXPECT_NEAR(Magnitude(out.carried), c.magnitude, 1e-12) << c.name;
    }
}

TEST(RadiateToListener, ListenerStraightAboveOrBelowAnAcousticCentreSeesItEdgeOn) {
    // a + D = 0 with the listener off the driver's level: the slope y / (a + D)
    // is infinite and the directivity angle is +-90 degrees.
    const double f = 1500.0, rho = 0.1, a = -10.0, d = 10.0;
    double edgeOn = 0.0;
    PistonDirectivity(pi / 2, f, rho, edgeOn);
    for (double b : {0.7, -0.7}) {
        const Radiation out = Rad(f, 0.0, a, b, rho, d, 0);
        EXPECT_NEAR(Magnitude(out.carried), std::fabs(edgeOn) * d / 0.7, 1e-12) << b;
    }
}

}  // namespace
}  // namespace orvane
