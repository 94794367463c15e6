#include "sim/radiation.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

Radiation Rad(double f, double theta, double a, double b, double rho, double d,
              std::uint8_t circular, Complex h) {
    Radiation out;
    RadiateToListener(f, theta, a, b, rho, d, circular, h, out);
    return out;
}

TEST(RadiateToListener, OnAxisDriverIsDelayedAndScaledByItsDistance) {
    const Complex h{0.6, -0.3};
    const double f = 850.0, a = 0.4, d = 10.0;
    for (std::uint8_t circular : {0, 1}) {
        const Radiation out = Rad(f, 0.0, a, 0.0, 0.35, d, circular, h);
        const double r = a + d;
        const double phi = -(r * 2 * kPi * f / 1131.0);
        EXPECT_DOUBLE_EQ(out.pathLength, r);
        EXPECT_DOUBLE_EQ(out.phase, phi);
        const Complex e{std::cos(phi), std::sin(phi)};
        const Complex expected = ComplexScale(d / r, ComplexMul(h, e));
        EXPECT_NEAR(out.carried.re, expected.re, 1e-15);
        EXPECT_NEAR(out.carried.im, expected.im, 1e-15);
    }
}

TEST(RadiateToListener, DelayPhasorIsTheUnitConjugateOfTheDelay) {
    // At the reference point the driver keeps its level and the phasor
    // undoes a travel time of D / c.
    const double f = 1000.0, d = 10.0;
    const Radiation atReference = Rad(f, 0.0, 0.0, 0.0, 0.1, d, 0, {1, 0});
    const double travel = kTwoPi * f * d / 1131.0;
    EXPECT_NEAR(std::hypot(atReference.carried.re, atReference.carried.im), 1.0, 1e-15);
    EXPECT_NEAR(atReference.delayPhasor.re, std::cos(travel), 1e-12);
    EXPECT_NEAR(atReference.delayPhasor.im, std::sin(travel), 1e-12);

    for (double theta : {-0.5, 0.26, 1.2}) {
        const Radiation out = Rad(3000.0, theta, 0.1, -0.4, 0.05, 10.0, 1, {1, 0});
        EXPECT_NEAR(std::hypot(out.delayPhasor.re, out.delayPhasor.im), 1.0, 1e-15);
        EXPECT_EQ(out.delayPhasor.re, std::cos(out.phase));
        EXPECT_EQ(out.delayPhasor.im, std::sin(-out.phase));
    }
}

TEST(RadiateToListener, CircularBoundaryAimsWithAPlusDButTravelsAPlusDCosTheta) {
    const double f = 2000.0, theta = 0.5, a = 0.2, b = 0.3, rho = 0.25, d = 10.0;
    const Radiation out = Rad(f, theta, a, b, rho, d, 1, {1, 0});
    const double y = b + d * std::sin(theta);
    const double x = a + d * std::cos(theta);
    double dir = 0.0;
    PistonDirectivity(std::atan(y / (a + d)), f, rho, dir);
    const double r = std::sqrt(x * x + y * y);
    EXPECT_DOUBLE_EQ(out.pathLength, r);
    EXPECT_NEAR(std::hypot(out.carried.re, out.carried.im), std::fabs(dir) * d / r, 1e-15);

    const Radiation line = Rad(f, theta, a, b, rho, d, 0, {1, 0});
    const double yLine = b + d * std::tan(theta);
    EXPECT_DOUBLE_EQ(line.pathLength, std::sqrt((a + d) * (a + d) + yLine * yLine));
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
        {"line at +90 degrees", kPi / 2, 0.1, 0.2, 10.0, 0, 0.0},
        {"line at -90 degrees", -kPi / 2, 0.1, 0.2, 10.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        const Radiation out = Rad(5000.0, c.theta, c.a, c.b, 0.1, c.d, c.circular, {1, 0});
        EXPECT_TRUE(std::isfinite(out.carried.re) && std::isfinite(out.carried.im)) << c.name;
        EXPECT_TRUE(std::isfinite(out.delayPhasor.re) && std::isfinite(out.delayPhasor.im))
            << c.name;
        EXPECT_NEAR(std::hypot(out.carried.re, out.carried.im), c.magnitude, 1e-12) << c.name;
    }
}

TEST(RadiateToListener, ListenerStraightAboveOrBelowAnAcousticCentreSeesItEdgeOn) {
    // a + D = 0 with the listener off the driver's level: the slope y / (a + D)
    // is infinite and the directivity angle is +-90 degrees.
    const double f = 1500.0, rho = 0.1, a = -10.0, d = 10.0;
    double edgeOn = 0.0;
    PistonDirectivity(kPi / 2, f, rho, edgeOn);
    for (double b : {0.7, -0.7}) {
        const Radiation out = Rad(f, 0.0, a, b, rho, d, 0, {1, 0});
        EXPECT_NEAR(std::hypot(out.carried.re, out.carried.im), std::fabs(edgeOn) * d / 0.7,
                    1e-12)
            << b;
    }
}

TEST(PistonDirectivity, TruncatedSeriesAndFloor) {
    double dir = -1.0;
    PistonDirectivity(0.0, 5000.0, 0.3, dir);
    EXPECT_EQ(dir, 1.0);

    // x = k rho sin(alpha) with sin(alpha) = 1: rho chosen so that x is given.
    auto at = [](double x) {
        double d = 0.0;
        PistonDirectivity(kPi / 2, 1131.0, x / 6.283185307179586, d);
        return d;
    };
    // Close to 2 J1(x) / x where the series has converged.
    for (double x : {0.5, 1.0, 2.0, 3.0}) {
        EXPECT_NEAR(at(x), 2 * std::cyl_bessel_j(1.0, x) / x, 1e-7) << x;
    }
    EXPECT_NEAR(at(5.0), -0.13, 0.01);
    // The last term's divisor is 3329440000000; the exact 3329438515200 would
    // differ here by about 1e-5.
    const double x = 5.9;
    double expected = 1.0, power = 1.0, sign = -1.0;
    for (double divisor : {8.0, 192.0, 9216.0, 737280.0, 88473600.0, 14863564800.0,
                           3329440000000.0}) {
        power = power * x * x;
        expected += sign * power / divisor;
        sign = -sign;
    }
    EXPECT_NEAR(at(x), expected, 1e-12);
    EXPECT_NEAR(at(x), -0.09, 0.02);
    // Beyond |x| = 6 the level is held at -40 dB, on either side of the axis.
    EXPECT_EQ(at(6.001), 0.01);
    EXPECT_EQ(at(-7.0), 0.01);
    EXPECT_EQ(at(100.0), 0.01);
}

}  // namespace
}  // namespace orvane
