#include "sim/responses.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "model/curve_store.h"
#include "support/design_point.h"

namespace orvane {
namespace {

using test::DesignPoint;

using std::numbers::sqrt2;

// Butterworth denominators, written out from their factors:
// (1+s), (1+sqrt2 s+s^2), (1+s)(1+s+s^2), and the fourth order with
// c1 = sqrt(4 + 2 sqrt2) and c2 = 2 + sqrt2.
const double kC1 = std::sqrt(4 + 2 * sqrt2);
const FilterPolynomial kButterworth[5] = {
    {}, {1, 1, 0, 0, 0}, {1, sqrt2, 1, 0, 0}, {1, 2, 2, 1, 0}, {1, kC1, 2 + sqrt2, kC1, 1}};

constexpr double kHalfPowerDb = -3.0102999566398120;  // 10 log10(1/2)
constexpr double kOctaveDb = 6.0205999132796239;      // 20 log10(2)

double Level(Complex z) { return 10 * std::log10(z.re * z.re + z.im * z.im); }

void ExpectNear(Complex actual, Complex expected, const std::string& what, double tol = 1e-12) {
    EXPECT_NEAR(actual.re, expected.re, tol) << what;
    EXPECT_NEAR(actual.im, expected.im, tol) << what;
}

void ExpectZero(Complex z, const char* what) {
    EXPECT_EQ(z.re, 0.0) << what;
    EXPECT_EQ(z.im, 0.0) << what;
}

// e^(j * degrees) scaled by `magnitude`.
Complex Polar(double magnitude, double degrees) {
    const double rad = degrees * std::numbers::pi / 180;
    return {magnitude * std::cos(rad), magnitude * std::sin(rad)};
}

DesignPoint Defaults() {
    DesignPoint design;
    return design;
}

// A two-way woofer whose response is its roll-off alone (the box corner far
// below every frequency looked at) or its box alone (the roll-off far above).
DesignPoint WooferWithRollOff(std::uint16_t order) {
    DesignPoint design = Defaults();
    design.design.threeWay = 0;
    design.design.drivers.woofer.boxOrder = 2;
    design.design.drivers.wooferBoxPoly = kButterworth[2];
    design.design.drivers.woofer.resonance = 1e-15;
    design.design.drivers.woofer.rollOffOrder = order;
    design.design.drivers.wooferRollOffPoly = kButterworth[order];
    design.design.drivers.woofer.rollOffFrequency = 1000.0;
    design.design.drivers.woofer.polarity = 1.0;
    return design;
}

DesignPoint WooferWithBox(std::uint16_t order) {
    DesignPoint design = WooferWithRollOff(1);
    design.design.drivers.woofer.rollOffFrequency = 1e15;
    design.design.drivers.woofer.boxOrder = order;
    design.design.drivers.wooferBoxPoly = kButterworth[order];
    design.design.drivers.woofer.resonance = 50.0;
    return design;
}

Complex WooferAt(DesignPoint design, double f) {
    design.responses = ResponsesAt(design.design, f);
    return design.responses.woofer;
}

// An order-n Butterworth roll-off is 3 dB down at its corner with a phase lag
// of n * 45 degrees, and falls by 6n dB per octave far above it; the box's
// high-pass mirrors it: 3 dB down at resonance, leading by n * 45 degrees,
// rising by 6n dB per octave far below.
TEST(DriverResponses, ButterworthCornersAndSlopes) {
    for (std::uint16_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(testing::Message() << "roll-off order " << n);
        const DesignPoint design = WooferWithRollOff(n);
        ExpectNear(WooferAt(design, 1000.0), Polar(std::sqrt(0.5), -45.0 * n), "at the corner");
        EXPECT_NEAR(Level(WooferAt(design, 1000.0)), kHalfPowerDb, 1e-12);
        EXPECT_NEAR(Level(WooferAt(design, 128e3)) - Level(WooferAt(design, 256e3)), n * kOctaveDb, 1e-3);
    }
    for (std::uint16_t n : {2, 4}) {
        SCOPED_TRACE(testing::Message() << "box order " << n);
        const DesignPoint design = WooferWithBox(n);
        ExpectNear(WooferAt(design, 50.0), Polar(std::sqrt(0.5), 45.0 * n), "at resonance", 1e-9);
        EXPECT_NEAR(Level(WooferAt(design, 50.0 / 128)) - Level(WooferAt(design, 50.0 / 256)),
                    n * kOctaveDb, 1e-3);
    }
}

// The box polynomial is used as the form stored it, not reversed: for
// s^4 + s^3 + 3 s^2 + 2 s + 1 the high-pass at resonance is 1/D(-j) =
// 1/(1 + j - 3 - 2j + 1) = 1/(-1 - j).
TEST(DriverResponses, BoxPolynomialIsTakenAsStored) {
    DesignPoint design = WooferWithBox(4);
    design.design.drivers.wooferBoxPoly = {1, 1, 3, 2, 1};
    ExpectNear(WooferAt(design, 50.0), {-0.5, 0.5}, "woofer", 1e-9);
}

// Each driver is evaluated on its own data: at its own resonance each is
// 3 dB down and leads by 90 degrees, signed by its own polarity.
TEST(DriverResponses, EachDriverUsesItsOwnCornerAndPolarity) {
    DesignPoint design = Defaults();
    design.design.threeWay = 1;
    struct Driver {
        DriverData& data;
        double resonance, polarity;
        Complex PointResponses::*response;
    };
    Driver drivers[] = {{design.design.drivers.woofer, 30.0, +1.0, &PointResponses::woofer},
                        {design.design.drivers.midrange, 300.0, -1.0, &PointResponses::midrange},
                        {design.design.drivers.tweeter, 3000.0, -1.0, &PointResponses::tweeter}};
    for (Driver& d : drivers) {
        d.data.boxOrder = 2;
        d.data.resonance = d.resonance;
        d.data.rollOffOrder = 1;
        d.data.rollOffFrequency = 1e15;
        d.data.polarity = d.polarity;
    }
    design.design.drivers.wooferBoxPoly = kButterworth[2];
    design.design.drivers.midrangeBoxPoly = design.design.drivers.tweeterBoxPoly = {1, sqrt2, 1};
    design.design.drivers.wooferRollOffPoly = design.design.drivers.midrangeRollOffPoly =
        design.design.drivers.tweeterRollOffPoly = kButterworth[1];
    for (const Driver& d : drivers) {
        DesignPoint at = design;
        at.responses = ResponsesAt(at.design, d.resonance);
        SCOPED_TRACE(testing::Message() << "driver at " << d.resonance << " Hz");
        ExpectNear(at.responses.*d.response, {0, d.polarity * std::sqrt(0.5)}, "response", 1e-9);
    }
}

TEST(DriverResponses, TwoWayHasNoMidrange) {
    DesignPoint design = Defaults();
    design.design.threeWay = 0;
    design.responses.midrange = {5, 5};
    design.responses = ResponsesAt(design.design, 440.0);
    ExpectZero(design.responses.midrange, "midrange");
}

TEST(DriverResponses, NegativePolarityNegatesEveryDriverInEitherMode) {
    // The woofer's polarity counts in three-way as well: the woofer form asks
    // for it in every mode.
    for (std::uint8_t threeWay : {0, 1}) {
        DesignPoint plain = Defaults();
        plain.design.threeWay = threeWay;
        DesignPoint inverted = plain;
        inverted.design.drivers.woofer.polarity = inverted.design.drivers.midrange.polarity =
            inverted.design.drivers.tweeter.polarity = -1.0;
        plain.responses = ResponsesAt(plain.design, 300.0);
        inverted.responses = ResponsesAt(inverted.design, 300.0);
        ExpectNear(inverted.responses.woofer,
                   ComplexScale(-1, plain.responses.woofer), "woofer", 0);
        ExpectNear(inverted.responses.midrange,
                   ComplexScale(-1, plain.responses.midrange), "mid", 0);
        ExpectNear(inverted.responses.tweeter,
                   ComplexScale(-1, plain.responses.tweeter), "tweeter", 0);
    }
}

// The all-pass two-way crossovers: first order, second-order Linkwitz-Riley
// (1+s)^2 with the high-pass inverted, third-order Butterworth, and
// fourth-order Linkwitz-Riley (1+sqrt2 s+s^2)^2.
struct TwoWayCrossover {
    std::uint16_t order;
    FilterPolynomial poly;
    double highPolarity;
    double cornerDb;  // level of each section at the crossover frequency
};

const TwoWayCrossover kAllPass[] = {
    {1, {1, 1, 0, 0, 0}, +1, kHalfPowerDb},
    {2, {1, 2, 1, 0, 0}, -1, 2 * kHalfPowerDb},
    {3, {1, 2, 2, 1, 0}, +1, kHalfPowerDb},
    {3, {1, 2, 2, 1, 0}, -1, kHalfPowerDb},
    {4, {1, 2 * sqrt2, 4, 2 * sqrt2, 1}, +1, 2 * kHalfPowerDb},
};

constexpr double kCrossover = 2500.0;

DesignPoint TwoWay(const TwoWayCrossover& c, double lowUnderlap = 0, double highUnderlap = 0) {
    DesignPoint design = Defaults();
    design.design.threeWay = 0;
    design.design.crossover.order = c.order;
    design.design.crossover.polynomialA = c.poly;
    design.design.crossover.twoWayFrequency = kCrossover;
    design.design.crossover.twoWayLowUnderlap = lowUnderlap;
    design.design.crossover.twoWayHighUnderlap = highUnderlap;
    design.design.crossover.twoWayHighPolarity = c.highPolarity;
    design.responses.xoBandPass = {5, 5};
    return design;
}

DesignPoint SectionsAt(DesignPoint design, double f) {
    design.responses = ResponsesAt(design.design, f);
    return design;
}

// Each pair sums to a flat magnitude at every frequency; at the crossover
// frequency the sections are 3 dB (Butterworth) or 6 dB (Linkwitz-Riley)
// down; far from it each falls by 6n dB per octave.
TEST(CrossoverResponses, TwoWayAllPassPairs) {
    for (const TwoWayCrossover& c : kAllPass) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " polarity " << c.highPolarity);
        const DesignPoint design = TwoWay(c);
        for (int i = 0; i < kGridPoints; ++i) {
            const DesignPoint at = SectionsAt(design, 10.0 * std::pow(2000.0, i / 64.0));
            const Complex sum = ComplexAdd(at.responses.xoLowPass, at.responses.xoHighPass);
            EXPECT_NEAR(std::hypot(sum.re, sum.im), 1.0, 1e-12) << "grid point " << i;
            ExpectZero(at.responses.xoBandPass, "band-pass");
        }
        const DesignPoint corner = SectionsAt(design, kCrossover);
        EXPECT_NEAR(Level(corner.responses.xoLowPass), c.cornerDb, 1e-12);
        EXPECT_NEAR(Level(corner.responses.xoHighPass), c.cornerDb, 1e-12);
        const double below = Level(SectionsAt(design, kCrossover / 128).responses.xoHighPass) -
                             Level(SectionsAt(design, kCrossover / 256).responses.xoHighPass);
        const double above = Level(SectionsAt(design, kCrossover * 128).responses.xoLowPass) -
                             Level(SectionsAt(design, kCrossover * 256).responses.xoLowPass);
        EXPECT_NEAR(below, c.order * kOctaveDb, 1e-3);
        EXPECT_NEAR(above, c.order * kOctaveDb, 1e-3);
    }
}

// The second-order Linkwitz-Riley sections at their corner: 1/(2j) for the
// low-pass and -1/(-2j) for the inverted high-pass. An underlap moves each
// corner away from the crossover frequency: 10 % low underlap puts the
// low-pass corner at fc / 1.1, 20 % high underlap the high-pass corner at
// 1.2 fc. The high-pass polarity flips the sign of the high-pass only.
TEST(CrossoverResponses, TwoWayUnderlapMovesTheCornersAndPolaritySignsTheHighPass) {
    const TwoWayCrossover lr2 = kAllPass[1];
    ExpectNear(SectionsAt(TwoWay(lr2), kCrossover).responses.xoLowPass, {0, -0.5}, "low-pass at fc");
    ExpectNear(SectionsAt(TwoWay(lr2), kCrossover).responses.xoHighPass, {0, -0.5},
               "high-pass at fc");
    const DesignPoint under = TwoWay(lr2, 0.1, 0.2);
    ExpectNear(SectionsAt(under, kCrossover / 1.1).responses.xoLowPass, {0, -0.5},
               "low-pass corner");
    ExpectNear(SectionsAt(under, kCrossover * 1.2).responses.xoHighPass, {0, -0.5},
               "high-pass corner");

    TwoWayCrossover upright = lr2;
    upright.highPolarity = +1;
    for (double f : {300.0, 2500.0, 7000.0}) {
        const DesignPoint inverted = SectionsAt(TwoWay(lr2), f);
        const DesignPoint plain = SectionsAt(TwoWay(upright), f);
        ExpectNear(plain.responses.xoHighPass, ComplexScale(-1, inverted.responses.xoHighPass),
                   "high-pass", 0);
        ExpectNear(plain.responses.xoLowPass, inverted.responses.xoLowPass, "low-pass", 0);
    }
}

// Three-way sections of order 3 on polynomials that differ from their
// reverses, worked by hand at f = 200 Hz between f1 = 100 Hz and
// f2 = 400 Hz. With A(s) = s^3 + s^2 + 3s + 1 (reversed s^3 + 3s^2 + s + 1)
// and B(s) = s^3 + 2s^2 + s + 1 (reversed s^3 + s^2 + 2s + 1):
//   low-pass   1/A(2j)          = 1/(-3 - 2j)        = (-3 + 2j)/13
//   high-pass  1/A(-2j)         = 1/(-3 + 2j)        = (-3 - 2j)/13
//   stage 1    1/revA(-0.5j)    = 1/(0.25 - 0.375j)  = (16 + 24j)/13
//   revA low   1/revA(0.5j)     = 1/(0.25 + 0.375j)  = (16 - 24j)/13
//   B low      1/B(0.5j)        = 1/(0.5 + 0.375j)   = (32 - 24j)/25
//   revB high  1/revB(-2j)      = 1/(-3 + 4j)        = (-3 - 4j)/25
// `type` as the form numbers the types, less 1.
DesignPoint ThreeWay(std::uint8_t type) {
    DesignPoint design = Defaults();
    design.design.threeWay = 1;
    design.design.crossover.threeWayType = static_cast<ThreeWayType>(type);
    design.design.crossover.order = 3;
    design.design.crossover.polynomialA = {1, 1, 3, 1, 0};
    design.design.crossover.polynomialB = {1, 2, 1, 1, 0};
    design.design.crossover.threeWayLowFrequency = 100.0;
    design.design.crossover.threeWayHighFrequency = 400.0;
    design.design.crossover.threeWayParallelGain = 0.5;
    design.design.crossover.threeWayBandGain = 0.5;
    design.design.crossover.threeWayGainRatio = -2.0;
    return design;
}

TEST(CrossoverResponses, ThreeWayParallelSectionsByHand) {
    const DesignPoint design = SectionsAt(ThreeWay(2), 200.0);
    ExpectNear(design.responses.xoLowPass, {-3.0 / 13, 2.0 / 13}, "low-pass");
    ExpectNear(design.responses.xoHighPass, {-3.0 / 13, -2.0 / 13}, "high-pass");
    // 0.5 * (16 + 24j)/13 * (16 - 24j)/13 = 0.5 * 832 / 169
    ExpectNear(design.responses.xoBandPass, {32.0 / 13, 0}, "band-pass");
}

TEST(CrossoverResponses, ThreeWayCascadeSectionsByHand) {
    for (std::uint8_t type : {0, 1}) {  // exact and approximate share the sections
        SCOPED_TRACE(type);
        const DesignPoint design = SectionsAt(ThreeWay(type), 200.0);
        ExpectNear(design.responses.xoLowPass, {-3.0 / 13, 2.0 / 13}, "low-pass");
        // 0.5 * (16 + 24j)/13 * (32 - 24j)/25 = 0.5 * (1088 + 384j)/325
        ExpectNear(design.responses.xoBandPass, {544.0 / 325, 192.0 / 325},
                   "midrange: stage 1 then B low");
        // -2 * 0.5 * (-3 - 4j)/25 * (16 + 24j)/13 = -(48 - 136j)/325
        ExpectNear(design.responses.xoHighPass, {-48.0 / 325, 136.0 / 325}, "tweeter: both high-passes");
    }
}

}  // namespace
}  // namespace orvane
