#include "sim/acoustic_sum.h"

#include <cmath>

#include <gtest/gtest.h>

#include "sim/radiation.h"
#include "sim/responses.h"

namespace orvane {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The default design with distinct heights, so a wrong offset shows.
SystemParameters Layout(std::uint8_t threeWay, std::uint8_t dAppolito) {
    SystemParameters sp;
    SetDefaultDesign(sp);
    sp.threeWay = threeWay;
    sp.dAppolito = dAppolito;
    sp.geometry.wooferHeight = 0.7;
    sp.geometry.midrangeHeight = 0.45;
    sp.geometry.tweeterHeight = 0.3;
    return sp;
}

Radiation Rad(const SystemParameters& sp, double f, double theta, Complex h, double a, double b,
              double rho) {
    Radiation out;
    RadiateToListener(f, theta, a, b, rho, sp.geometry.listenerDistance, sp.circularBoundary, h,
                      out);
    return out;
}

Complex Mean(Complex x, Complex y) { return ComplexScale(0.5, ComplexAdd(x, y)); }

void ExpectSame(Complex actual, Complex expected, const std::string& what) {
    EXPECT_NEAR(actual.re, expected.re, 1e-15) << what;
    EXPECT_NEAR(actual.im, expected.im, 1e-15) << what;
}

TEST(AcousticSum, CarriesEachDriverFromItsPlaceInEveryLayout) {
    const double f = 1500.0, theta = 0.3;
    for (std::uint8_t circular : {0, 1}) {
        for (std::uint8_t threeWay : {0, 1}) {
            for (std::uint8_t dApp : {0, 1}) {
                SystemParameters sp = Layout(threeWay, dApp);
                sp.circularBoundary = circular;
                DriverResponses(sp, f);
                CrossoverResponses(sp, f);
                const Geometry& g = sp.geometry;
                const double wh = g.wooferHeight;
                // Where the listening axis passes in each layout.
                double wooferB = wh, tweeterB = 0.0, midB = 0.0;
                bool wooferPair = dApp == 1, midPair = false;
                if (threeWay == 0 && dApp == 0) tweeterB = -wh;
                if (threeWay == 1 && dApp == 0) tweeterB = -g.tweeterHeight;
                if (threeWay == 1 && dApp == 1) {
                    midPair = true;
                    midB = g.midrangeHeight;
                }
                const std::string name = std::string(threeWay ? "3-way" : "2-way") +
                                         (dApp ? " D'Appolito" : " Standard") +
                                         (circular ? " circular" : " linear");
                sp.midrangeDelayPhasor = {9, 9};
                sp.wooferDelayPhasor = {9, 9};
                AcousticSum(sp, f, theta);

                auto carry = [&](Complex h, double a, double b, double rho, bool pair) {
                    const Radiation upper = Rad(sp, f, theta, h, a, b, rho);
                    if (!pair) return upper;
                    const Radiation lower = Rad(sp, f, theta, h, a, -b, rho);
                    Radiation mean;
                    mean.carried = Mean(upper.carried, lower.carried);
                    mean.delayPhasor = Mean(upper.delayPhasor, lower.delayPhasor);
                    return mean;
                };
                const Radiation w = carry(sp.wooferResponse, g.wooferOffset, wooferB,
                                          sp.woofer.pistonRadius, wooferPair);
                const Radiation t = carry(sp.tweeterResponse, g.tweeterOffset, tweeterB,
                                          sp.tweeter.pistonRadius, false);
                ExpectSame(sp.wooferAtListener, w.carried, name + " woofer");
                ExpectSame(sp.tweeterAtListener, t.carried, name + " tweeter");
                ExpectSame(sp.tweeterDelayPhasor, t.delayPhasor, name + " tweeter phasor");
                if (threeWay == 1 && dApp == 1) {
                    EXPECT_EQ(sp.wooferDelayPhasor.re, 9.0) << name;  // not written
                } else {
                    ExpectSame(sp.wooferDelayPhasor, w.delayPhasor, name + " woofer phasor");
                }

                Complex sum = ComplexAdd(ComplexMul(w.carried, sp.xoLowPass),
                                         ComplexMul(t.carried, sp.xoHighPass));
                if (threeWay == 1) {
                    const Radiation m = carry(sp.midrangeResponse, g.midrangeOffset, midB,
                                              sp.midrange.pistonRadius, midPair);
                    ExpectSame(sp.midrangeAtListener, m.carried, name + " midrange");
                    ExpectSame(sp.midrangeAcoustic, ComplexMul(m.carried, sp.xoBandPass),
                               name + " midrange acoustic");
                    sum = ComplexAdd(sum, sp.midrangeAcoustic);
                    if (dApp == 0) {
                        ExpectSame(sp.midrangeDelayPhasor, m.delayPhasor, name + " mid phasor");
                    } else {
                        EXPECT_EQ(sp.midrangeDelayPhasor.re, 9.0) << name;  // not written
                    }
                } else {
                    EXPECT_EQ(sp.midrangeAcoustic.re, 0.0) << name;
                    EXPECT_EQ(sp.midrangeAcoustic.im, 0.0) << name;
                    EXPECT_EQ(sp.midrangeDelayPhasor.re, 9.0) << name;  // not written
                }
                ExpectSame(sp.wooferAcoustic, ComplexMul(w.carried, sp.xoLowPass),
                           name + " woofer acoustic");
                ExpectSame(sp.tweeterAcoustic, ComplexMul(t.carried, sp.xoHighPass),
                           name + " tweeter acoustic");
                ExpectSame(sp.acousticSum, sum, name + " sum");
            }
        }
    }
}

TEST(AcousticSum, OnAxisSymmetries) {
    const double f = 2200.0;
    // Two-way Standard with equal offsets: woofer and tweeter lie
    // symmetrically about the axis and arrive together.
    SystemParameters sp = Layout(0, 0);
    sp.geometry.tweeterOffset = sp.geometry.wooferOffset;
    AcousticSum(sp, f, 0.0);
    EXPECT_EQ(sp.wooferDelayPhasor.re, sp.tweeterDelayPhasor.re);
    EXPECT_EQ(sp.wooferDelayPhasor.im, sp.tweeterDelayPhasor.im);

    // D'Appolito on axis: the pair's mean is either member.
    SystemParameters pair = Layout(1, 1);
    DriverResponses(pair, f);
    AcousticSum(pair, f, 0.0);
    const Radiation member = Rad(pair, f, 0.0, pair.wooferResponse, pair.geometry.wooferOffset,
                                 pair.geometry.wooferHeight, pair.woofer.pistonRadius);
    ExpectSame(pair.wooferAtListener, member.carried, "woofer pair");

    // Three-way Standard: the midrange sits on the axis.
    SystemParameters mid = Layout(1, 0);
    AcousticSum(mid, f, 0.0);
    const double travel = kTwoPi * f * (10.0 + mid.geometry.midrangeOffset) / 1131.0;
    EXPECT_NEAR(mid.midrangeDelayPhasor.re, std::cos(travel), 1e-12);
    EXPECT_NEAR(mid.midrangeDelayPhasor.im, std::sin(travel), 1e-12);
}

TEST(AcousticSum, BoundaryMattersOnlyOffAxis) {
    for (double theta : {0.0, 0.26}) {
        SystemParameters line = Layout(1, 0);
        DriverResponses(line, 800.0);
        CrossoverResponses(line, 800.0);
        SystemParameters arc = line;
        arc.circularBoundary = 1;
        AcousticSum(line, 800.0, theta);
        AcousticSum(arc, 800.0, theta);
        const bool same = line.acousticSum.re == arc.acousticSum.re &&
                          line.acousticSum.im == arc.acousticSum.im;
        EXPECT_EQ(same, theta == 0.0) << theta;
    }
}

TEST(AcousticSum, ListenerAtTheBaffleGivesAFiniteSum) {
    // Listening distance and every offset zero: each path has length zero.
    for (std::uint8_t threeWay : {0, 1}) {
        SystemParameters sp = Layout(threeWay, 0);
        sp.geometry = Geometry{};
        DriverResponses(sp, 500.0);
        CrossoverResponses(sp, 500.0);
        AcousticSum(sp, 500.0, 0.0);
        EXPECT_TRUE(std::isfinite(sp.acousticSum.re) && std::isfinite(sp.acousticSum.im));
    }
}

}  // namespace
}  // namespace orvane
