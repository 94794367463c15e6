#include "sim/acoustic_sum.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "sim/responses.h"
#include "support/design_point.h"

namespace orvane {
namespace {

using test::DesignPoint;

// A cabinet worked out by hand. The listener is 12 ft away and every
// acoustic centre lies on the baffle; the heights make right triangles
// with the listening distance: 5 ft gives a path of 13 ft, 9 ft one of
// 15 ft, 16 ft one of 20 ft, and a driver on the axis is 12 ft away. At
// 282.75 Hz the wavelength is 1131 / 282.75 = 4 ft, so the travel phase
// 2 pi r / 4 is a whole number of quarter turns: r = 12 and 20 arrive in
// phase (factor 1), r = 13 a quarter turn late (factor -j), r = 15 three
// quarters late (factor +j). Spreading is 12 / r. Pistons of radius 0
// radiate alike in every direction, every driver response is 1, and the
// sections are 1, 2 and 4 so that each way shows which one it was given.
constexpr double kFourFootWave = 282.75;

DesignPoint HandWorkedCabinet(bool threeWay, bool dAppolito) {
    DesignPoint design;
    design.design.threeWay = threeWay;
    design.design.dAppolito = dAppolito;
    design.design.geometry = Geometry{};
    design.design.geometry.listenerDistance = 12.0;
    design.design.geometry.wooferHeight = 5.0;
    design.design.geometry.tweeterHeight = 9.0;
    design.design.geometry.midrangeHeight = 16.0;
    design.design.drivers.woofer.pistonRadius = design.design.drivers.midrange.pistonRadius =
        design.design.drivers.tweeter.pistonRadius = 0.0;
    design.responses.woofer = design.responses.midrange =
        design.responses.tweeter = {1, 0};
    design.responses.xoLowPass = {1, 0};
    design.responses.xoBandPass = {2, 0};
    design.responses.xoHighPass = {4, 0};
    return design;
}

constexpr Complex kMarker{9, 9};  // in the table: an output the layout does not produce

void ExpectNear(Complex actual, Complex expected, const std::string& what) {
    EXPECT_NEAR(actual.re, expected.re, 1e-12) << what;
    EXPECT_NEAR(actual.im, expected.im, 1e-12) << what;
}

// An output the layout does not produce is 0, never a value of another
// layout's.
void ExpectNotProduced(Complex z, const std::string& what) {
    EXPECT_EQ(z.re, 0.0) << what << " was produced";
    EXPECT_EQ(z.im, 0.0) << what << " was produced";
}

struct LayoutCase {
    const char* name;
    std::uint8_t threeWay, dAppolito;
    // Each driver at the listener and its delay phasor; kMarker: not produced.
    Complex woofer, wooferPhasor, midrange, midrangePhasor, tweeter, tweeterPhasor;
    Complex sum;
};

TEST(AcousticSum, EachLayoutPlacesEachDriverWhereItsGeometrySays) {
    const double r13 = 12.0 / 13.0;
    const LayoutCase cases[] = {
        // The axis passes midway: woofer 5 ft below, tweeter 5 ft above.
        {"two-way Standard", 0, 0, {0, -r13}, {0, 1}, kMarker, kMarker, {0, -r13}, {0, 1},
         {0, -r13 - 4 * r13}},
        // Woofers 5 ft above and below, the tweeter on the axis.
        {"two-way D'Appolito", 0, 1, {0, -r13}, {0, 1}, kMarker, kMarker, {1, 0}, {1, 0},
         {4, -r13}},
        // Woofer 5 ft below, midrange on the axis, tweeter 9 ft above.
        {"three-way Standard", 1, 0, {0, -r13}, {0, 1}, {1, 0}, {1, 0}, {0, 0.8}, {0, -1},
         {2, -r13 + 4 * 0.8}},
        // Woofer pair at 5 ft, midrange pair at 16 ft, tweeter on the axis.
        {"three-way D'Appolito", 1, 1, {0, -r13}, kMarker, {0.6, 0}, kMarker, {1, 0}, {1, 0},
         {2 * 0.6 + 4, -r13}},
    };
    for (const LayoutCase& c : cases) {
        // On the axis the boundary makes no difference.
        for (std::uint8_t circular : {0, 1}) {
            const std::string name = std::string(c.name) + (circular ? ", circular" : ", line");
            DesignPoint design = HandWorkedCabinet(c.threeWay, c.dAppolito);
            design.design.circularBoundary = circular;
            design.acoustic = AcousticSum(design.design, kFourFootWave, 0.0, design.responses);

            ExpectNear(design.acoustic.wooferAtListener, c.woofer, name + " woofer");
            ExpectNear(design.acoustic.tweeterAtListener, c.tweeter, name + " tweeter");
            ExpectNear(design.acoustic.tweeterDelayPhasor, c.tweeterPhasor, name + " tweeter phasor");
            ExpectNear(design.acoustic.wooferAcoustic, c.woofer, name + " woofer way (low-pass 1)");
            ExpectNear(design.acoustic.tweeterAcoustic, ComplexScale(4, c.tweeter),
                       name + " tweeter way");
            ExpectNear(design.acoustic.sum, c.sum, name + " sum");
            if (c.wooferPhasor.re == kMarker.re) {
                ExpectNotProduced(design.acoustic.wooferDelayPhasor, name + " woofer phasor");
            } else {
                ExpectNear(design.acoustic.wooferDelayPhasor, c.wooferPhasor, name + " woofer phasor");
            }
            if (c.threeWay == 0) {
                // No midrange way in two-way.
                EXPECT_EQ(design.acoustic.midrangeAcoustic.re, 0.0) << name;
                EXPECT_EQ(design.acoustic.midrangeAcoustic.im, 0.0) << name;
                ExpectNotProduced(design.acoustic.midrangeAtListener, name + " midrange");
            } else {
                ExpectNear(design.acoustic.midrangeAtListener, c.midrange, name + " midrange");
                ExpectNear(design.acoustic.midrangeAcoustic, ComplexScale(2, c.midrange),
                           name + " mid way");
            }
            if (c.midrangePhasor.re == kMarker.re) {
                ExpectNotProduced(design.acoustic.midrangeDelayPhasor, name + " midrange phasor");
            } else {
                ExpectNear(design.acoustic.midrangeDelayPhasor, c.midrangePhasor,
                           name + " midrange phasor");
            }
        }
    }
}

// The midrange on the axis 3 ft behind the baffle is 15 ft from the
// listener: its phasor turns back 3.75 turns, e^(+j 7.5 pi) = -j.
TEST(AcousticSum, ThreeWayStandardMidrangeTravelsDPlusItsOffset) {
    DesignPoint design = HandWorkedCabinet(true, false);
    design.design.geometry.midrangeOffset = 3.0;
    design.acoustic = AcousticSum(design.design, kFourFootWave, 0.0, design.responses);
    ExpectNear(design.acoustic.midrangeDelayPhasor, {0, -1}, "midrange phasor");
    ExpectNear(design.acoustic.midrangeAtListener, {0, 0.8}, "midrange");
}

double Magnitude(Complex z) { return std::hypot(z.re, z.im); }

// Positive angles put the listener above the axis, and a driver above the
// axis is the one stored with a negative offset: in two-way Standard the
// listener 5 ft up faces the tweeter head on.
TEST(AcousticSum, ListenerAboveTheAxisFacesTheUpperDriver) {
    // On the line 12 ft from the baffle: tan(theta) = 5 / 12. The tweeter is
    // 12 ft away (in phase, full level), the woofer 10 ft below the listener.
    DesignPoint line = HandWorkedCabinet(0, 0);
    line.acoustic = AcousticSum(line.design, kFourFootWave, std::atan(5.0 / 12.0), line.responses);
    ExpectNear(line.acoustic.tweeterAtListener, {1, 0}, "tweeter on the line");
    EXPECT_NEAR(Magnitude(line.acoustic.wooferAtListener), 12.0 / std::sqrt(144.0 + 100.0), 1e-12);

    // Three-way Standard: the tweeter is 9 ft up, the woofer 5 ft down; a
    // listener 9 ft up on the line (tan(theta) = 9 / 12) faces the tweeter.
    DesignPoint three = HandWorkedCabinet(1, 0);
    three.acoustic = AcousticSum(three.design, kFourFootWave, std::atan(9.0 / 12.0), three.responses);
    ExpectNear(three.acoustic.tweeterAtListener, {1, 0}, "three-way tweeter on the line");
    EXPECT_NEAR(Magnitude(three.acoustic.midrangeAtListener), 12.0 / 15.0, 1e-12);
    EXPECT_NEAR(Magnitude(three.acoustic.wooferAtListener), 12.0 / std::sqrt(144.0 + 196.0), 1e-12);

    // On the circle of radius 12: sin(theta) = 5 / 12, the listener 5 ft up
    // and sqrt(119) ft out.
    DesignPoint arc = HandWorkedCabinet(0, 0);
    arc.design.circularBoundary = 1;
    arc.acoustic = AcousticSum(arc.design, kFourFootWave, std::asin(5.0 / 12.0), arc.responses);
    EXPECT_NEAR(Magnitude(arc.acoustic.tweeterAtListener), 12.0 / std::sqrt(119.0), 1e-12);
    EXPECT_NEAR(Magnitude(arc.acoustic.wooferAtListener), 12.0 / std::sqrt(119.0 + 100.0), 1e-12);
}

DesignPoint Swept(std::uint8_t threeWay, std::uint8_t dAppolito, std::uint8_t circular, double f) {
    DesignPoint design;
    design.design.threeWay = threeWay;
    design.design.dAppolito = dAppolito;
    design.design.circularBoundary = circular;
    design.responses = ResponsesAt(design.design, f);
    return design;
}

// The D'Appolito layouts are symmetric about the listening axis, so a
// listener below hears what one as far above hears; the Standard layouts
// are not.
TEST(AcousticSum, DAppolitoLayoutsSoundTheSameAboveAndBelowTheAxis) {
    for (std::uint8_t threeWay : {0, 1}) {
        for (std::uint8_t circular : {0, 1}) {
            for (double f : {300.0, 2500.0, 9000.0}) {
                for (double theta : {0.1, 0.45, 1.2}) {
                    const std::string name = (testing::Message()
                                              << threeWay + 2 << "-way, "
                                              << (circular ? "circle" : "line") << ", " << f
                                              << " Hz, " << theta)
                                                 .GetString();
                    DesignPoint up = Swept(threeWay, 1, circular, f);
                    DesignPoint down = up;
                    up.acoustic = AcousticSum(up.design, f, theta, up.responses);
                    down.acoustic = AcousticSum(down.design, f, -theta, down.responses);
                    const double scale = Magnitude(up.acoustic.sum);
                    EXPECT_NEAR(up.acoustic.sum.re, down.acoustic.sum.re,
                                1e-12 * scale)
                        << name;
                    EXPECT_NEAR(up.acoustic.sum.im, down.acoustic.sum.im,
                                1e-12 * scale)
                        << name;

                    DesignPoint standardUp = Swept(threeWay, 0, circular, f);
                    DesignPoint standardDown = standardUp;
                    standardUp.acoustic = AcousticSum(standardUp.design, f, theta, standardUp.responses);
                    standardDown.acoustic = AcousticSum(standardDown.design, f, -theta, standardDown.responses);
                    EXPECT_GT(std::fabs(Magnitude(standardUp.acoustic.sum) -
                                        Magnitude(standardDown.acoustic.sum)),
                              1e-6)
                        << name << " Standard";
                }
            }
        }
    }
}

// Two woofers off the axis are at different distances from the listener:
// the mean of their phasors is shorter than either.
TEST(AcousticSum, TwoWayDAppolitoWooferPhasorIsTheMeanOfThePair) {
    DesignPoint design = HandWorkedCabinet(0, 1);
    design.acoustic = AcousticSum(design.design, kFourFootWave, 0.0, design.responses);
    EXPECT_NEAR(Magnitude(design.acoustic.wooferDelayPhasor), 1.0, 1e-12);  // both 13 ft away
    design.acoustic = AcousticSum(design.design, kFourFootWave, 0.3, design.responses);
    EXPECT_LT(Magnitude(design.acoustic.wooferDelayPhasor), 0.99);
    EXPECT_NEAR(Magnitude(design.acoustic.tweeterDelayPhasor), 1.0, 1e-12);
}

TEST(AcousticSum, BoundaryMattersOnlyOffAxis) {
    for (double theta : {0.0, 0.26}) {
        DesignPoint line = Swept(1, 0, 0, 800.0);
        DesignPoint arc = Swept(1, 0, 1, 800.0);
        line.acoustic = AcousticSum(line.design, 800.0, theta, line.responses);
        arc.acoustic = AcousticSum(arc.design, 800.0, theta, arc.responses);
        for (auto member : {&AcousticPoint::wooferAtListener, &AcousticPoint::midrangeAtListener,
                            &AcousticPoint::tweeterAtListener}) {
            const bool same = (line.acoustic.*member).re == (arc.acoustic.*member).re &&
                              (line.acoustic.*member).im == (arc.acoustic.*member).im;
            EXPECT_EQ(same, theta == 0.0) << theta;
        }
    }
}

TEST(AcousticSum, ListenerAtTheBaffleGivesAFiniteSum) {
    // Listening distance and every offset zero: each path has length zero.
    for (std::uint8_t threeWay : {0, 1}) {
        DesignPoint design = Swept(threeWay, 0, 0, 500.0);
        design.design.geometry = Geometry{};
        design.acoustic = AcousticSum(design.design, 500.0, 0.0, design.responses);
        EXPECT_TRUE(std::isfinite(design.acoustic.sum.re) &&
                    std::isfinite(design.acoustic.sum.im));
    }
}

}  // namespace
}  // namespace orvane
