// The built-in design and analysis every run starts from.
#include <cmath>

#include <gtest/gtest.h>

#include "design/filter_polynomial.h"
#include "model/analysis.h"
#include "model/design.h"

namespace orvane {
namespace {

struct DriverDefaults {
    const char* name;
    const DriverData Drivers::*driver;
    int vented;
    double resonance, q, ql, fs, fb, tuningRatio, vas, vb, compliance, polarity;
    int boxOrder, rollOffOrder;
    double rollOffFrequency;
    int rollOffRipple;
    double pistonRadius;
};

TEST(DefaultDesign, DriverRecords) {
    const DriverDefaults table[] = {
        {"woofer", &Drivers::woofer, 1, 23.0, 0.375, 7.0, 23.0, 30.0, 1.304348, 5.78, 2.2, 2.627273,
         1.0, 4, 2, 1000.0, 0, 0.347917},
        {"midrange", &Drivers::midrange, 0, 110.0, 0.707, 10000.0, 110.0, 110.0, 1.0, 0.01, 1e18,
         1e-20, 1.0, 2, 2, 5000.0, 0, 0.125},
        {"tweeter", &Drivers::tweeter, 0, 1000.0, 0.707, 10000.0, 1000.0, 1000.0, 1.0, 0.01, 1e18,
         1e-20, 1.0, 2, 1, 25000.0, 0, 0.041667},
    };
    const Drivers drivers = DefaultDesign().drivers;
    for (const DriverDefaults& e : table) {
        const DriverData& d = drivers.*e.driver;
        EXPECT_EQ(static_cast<int>(d.vented), e.vented) << e.name;
        EXPECT_EQ(d.resonance, e.resonance) << e.name;
        EXPECT_EQ(d.q, e.q) << e.name;
        EXPECT_EQ(d.ql, e.ql) << e.name;
        EXPECT_EQ(d.fs, e.fs) << e.name;
        EXPECT_EQ(d.fb, e.fb) << e.name;
        EXPECT_EQ(d.tuningRatio, e.tuningRatio) << e.name;
        EXPECT_EQ(d.vas, e.vas) << e.name;
        EXPECT_EQ(d.vb, e.vb) << e.name;
        EXPECT_EQ(d.compliance, e.compliance) << e.name;
        EXPECT_EQ(d.polarity, e.polarity) << e.name;
        EXPECT_EQ(d.boxOrder, e.boxOrder) << e.name;
        EXPECT_EQ(d.rollOffOrder, e.rollOffOrder) << e.name;
        EXPECT_EQ(d.rollOffFrequency, e.rollOffFrequency) << e.name;
        EXPECT_EQ(d.rollOffRipple, e.rollOffRipple) << e.name;
        EXPECT_EQ(d.pistonRadius, e.pistonRadius) << e.name;
        // The stored ratios are the rounded values of what they stand for.
        EXPECT_NEAR(d.tuningRatio, d.fb / d.fs, 5e-7) << e.name;
        if (d.vented == Enclosure::kVented) {
            EXPECT_NEAR(d.compliance, d.vas / d.vb, 5e-7) << e.name;
        }
    }
}

TEST(DefaultDesign, DriverPolynomialsAreTheRollOffAndBoxShapesOfTheRecords) {
    const Drivers design = DefaultDesign().drivers;
    EXPECT_EQ(design.wooferBoxPoly, (FilterPolynomial{1, 3.170632955, 4.466209297, 2.49807444988, 1}));
    EXPECT_EQ(design.midrangeBoxPoly, (BoxPolynomial2{1, 1.414427157, 1}));
    EXPECT_EQ(design.tweeterBoxPoly, (BoxPolynomial2{1, 1.414427157, 1}));
    EXPECT_NEAR(design.midrangeBoxPoly[1], 1 / 0.707, 5e-10);

    const struct {
        const FilterPolynomial& poly;
        const DriverData& driver;
    } rollOffs[] = {{design.wooferRollOffPoly, design.woofer},
                    {design.midrangeRollOffPoly, design.midrange},
                    {design.tweeterRollOffPoly, design.tweeter}};
    for (const auto& r : rollOffs) {
        FilterPolynomial computed{};
        RollOffPolynomial(r.driver.rollOffOrder, r.driver.rollOffRipple, computed);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(r.poly[k], computed[k], 1e-11) << k;
    }
}

TEST(DefaultDesign, FlagsCrossoverAndGeometry) {
    const Design design = DefaultDesign();
    // A three-way, Standard, Linear system.
    EXPECT_TRUE(design.threeWay);
    EXPECT_FALSE(design.dAppolito);
    EXPECT_FALSE(design.circularBoundary);

    const Crossover& xo = design.crossover;
    EXPECT_EQ(xo.order, 4);
    EXPECT_EQ(xo.polynomialA, (FilterPolynomial{1, 2.81904289086, 3.991151529635, 2.82529698603, 1}));
    EXPECT_EQ(xo.polynomialB, (FilterPolynomial{1, 0, 0, 0, 1}));
    EXPECT_EQ(xo.twoWayType, TwoWayType::kAllPass);
    EXPECT_EQ(xo.twoWayFrequency, 2500.0);
    EXPECT_EQ(xo.twoWayLowUnderlap, 0.0);
    EXPECT_EQ(xo.twoWayHighUnderlap, 0.0);
    EXPECT_EQ(xo.twoWayHighPolarity, 1.0);
    EXPECT_EQ(xo.twoWayDipPeak, 0.0);
    EXPECT_EQ(xo.threeWayType, ThreeWayType::kParallel);
    EXPECT_EQ(xo.threeWayLowFrequency, 200.0);
    EXPECT_EQ(xo.threeWayHighFrequency, 3000.0);
    EXPECT_EQ(xo.threeWayStage1Polarity, 1.0);
    EXPECT_EQ(xo.threeWayStage2Polarity, 1.0);
    EXPECT_EQ(xo.threeWayBandPolarity, 1.0);
    EXPECT_EQ(xo.threeWayBandGain, 0.0);
    EXPECT_EQ(xo.threeWayGainRatio, 0.0);
    EXPECT_EQ(xo.threeWayPolarityProduct, 0.0);
    EXPECT_EQ(xo.threeWayParallelGain, 0.9999921301247);

    const Geometry& g = design.geometry;
    const double inches[] = {4.75, 1.75, 0.125, 8.75, 0.0, 5.75};
    const double stored[] = {g.wooferOffset, g.midrangeOffset, g.tweeterOffset,
                             g.wooferHeight, g.midrangeHeight, g.tweeterHeight};
    const double feet[] = {0.395833, 0.145833, 0.010417, 0.729167, 0.0, 0.479167};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(stored[k], feet[k]) << k;
        EXPECT_NEAR(stored[k] * 12.0, inches[k], 1e-5) << k;
    }
    EXPECT_EQ(g.listenerDistance, 10.0);
}

TEST(DefaultAnalysis, ListeningAnglesAndGrid) {
    const Analysis a = DefaultAnalysis();
    EXPECT_EQ(a.offAxisAngles, (std::array<double, 4>{0.0, -0.261799, 0.261799, 0.523598}));
    EXPECT_DOUBLE_EQ(a.gridRatio, 1.1261042400104027);
    EXPECT_NEAR(10.0 * std::pow(a.gridRatio, 64), 20000.0, 1e-8);
}

}  // namespace
}  // namespace orvane
