// The built-in design and analysis every run starts from, checked against
// what can be known without them: the drivers' sizes in inches, the closed
// forms of their box and roll-off polynomials, the three-way design at the
// built-in spread, and the layout measured in inches.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "design/three_way_design.h"
#include "model/analysis.h"
#include "model/design.h"

namespace orvane {
namespace {

// Values typed in inches are kept in feet to six decimals.
constexpr double kSixDecimals = 5e-7;

struct DriverCase {
    const char* name;
    const DriverData Drivers::*driver;
    double diameterInches;
};

constexpr DriverCase kDrivers[] = {
    {"woofer", &Drivers::woofer, 8.35},
    {"midrange", &Drivers::midrange, 3.0},
    {"tweeter", &Drivers::tweeter, 1.0},
};

TEST(DefaultDesign, DriversAreTheirPistonsAndTheirRatiosAreOfTheirRecords) {
    const Drivers drivers = DefaultDesign().drivers;
    for (const DriverCase& c : kDrivers) {
        const DriverData& d = drivers.*c.driver;
        EXPECT_NEAR(d.pistonRadius, c.diameterInches / 2 / 12, kSixDecimals) << c.name;
        EXPECT_NEAR(d.tuningRatio, d.fb / d.fs, kSixDecimals) << c.name;
        EXPECT_NEAR(d.compliance / (d.vas / d.vb), 1.0, kSixDecimals) << c.name;
    }
    // Only the woofer is in a vented box, a fourth-order one.
    EXPECT_EQ(drivers.woofer.vented, Enclosure::kVented);
    EXPECT_EQ(drivers.woofer.boxOrder, 4);
    for (const DriverData* d : {&drivers.midrange, &drivers.tweeter}) {
        EXPECT_EQ(d->vented, Enclosure::kClosed);
        EXPECT_EQ(d->boxOrder, 2);
    }
}

// The vented box's alignment polynomial 1 + a3 s + a2 s^2 + a1 s^3 + s^4 at
// the geometric mean of fs and fb (Thiele and Small), with h = fb / fs and
// alpha = Vas / Vb:
//   a1 = (QL + h Qt) / (sqrt(h) QL Qt)
//   a2 = (h + (alpha + 1 + h^2) Qt QL) / (h Qt QL)
//   a3 = (h QL + Qt) / (sqrt(h) QL Qt)
TEST(DefaultDesign, WooferBoxIsTheVentedAlignmentOfItsParameters) {
    const Drivers drivers = DefaultDesign().drivers;
    const DriverData& w = drivers.woofer;
    const double h = w.fb / w.fs, alpha = w.vas / w.vb, qt = w.q, ql = w.ql;
    const double a1 = (ql + h * qt) / (std::sqrt(h) * ql * qt);
    const double a2 = (h + (alpha + 1 + h * h) * qt * ql) / (h * qt * ql);
    const double a3 = (h * ql + qt) / (std::sqrt(h) * ql * qt);
    const double expected[5] = {1, a3, a2, a1, 1};
    // The stored coefficients keep nine decimals.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(drivers.wooferBoxPoly[k], expected[k], 1e-9) << k;
}

// A closed box is the second-order high-pass 1 + s/Q + s^2; a roll-off
// without ripple is the Butterworth polynomial of its order.
TEST(DefaultDesign, ClosedBoxesAndRollOffsAreTheirClosedForms) {
    const Drivers drivers = DefaultDesign().drivers;
    for (const BoxPolynomial2* box : {&drivers.midrangeBoxPoly, &drivers.tweeterBoxPoly}) {
        EXPECT_EQ((*box)[0], 1.0);
        EXPECT_NEAR((*box)[1], 1 / 0.707, 1e-9);
        EXPECT_EQ((*box)[2], 1.0);
    }
    EXPECT_EQ(drivers.midrange.q, 0.707);
    EXPECT_EQ(drivers.tweeter.q, 0.707);

    const double firstOrder[5] = {1, 1, 0, 0, 0};
    const double secondOrder[5] = {1, std::numbers::sqrt2, 1, 0, 0};
    const struct {
        const char* name;
        const FilterPolynomial& poly;
        const DriverData& driver;
        int order;
        const double* butterworth;
    } rollOffs[] = {{"woofer", drivers.wooferRollOffPoly, drivers.woofer, 2, secondOrder},
                    {"midrange", drivers.midrangeRollOffPoly, drivers.midrange, 2, secondOrder},
                    {"tweeter", drivers.tweeterRollOffPoly, drivers.tweeter, 1, firstOrder}};
    for (const auto& r : rollOffs) {
        EXPECT_EQ(r.driver.rollOffRipple, 0) << r.name;
        EXPECT_EQ(r.driver.rollOffOrder, r.order) << r.name;
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(r.poly[k], r.butterworth[k], 1e-11) << r.name << " " << k;
    }
}

// The built-in crossover is what the three-way design gives for its type,
// order and spread: designed afresh from those alone, the polynomial and
// the gain come out as stored (to the thirteen digits kept).
TEST(DefaultDesign, CrossoverIsTheThreeWayDesignOfItsSpread) {
    const Crossover stored = DefaultDesign().crossover;
    ASSERT_EQ(stored.threeWayType, ThreeWayType::kParallel);
    EXPECT_EQ(stored.threeWayHighFrequency / stored.threeWayLowFrequency, 15.0);

    Crossover fresh = stored;
    fresh.polynomialA = {1, 0, 0, 0, 1};
    fresh.threeWayParallelGain = 0.0;
    ASSERT_EQ(DesignThreeWayCrossover(fresh), ThreeWayDesignResult::kDesigned);
    for (int k = 0; k <= 4; ++k) EXPECT_NEAR(fresh.polynomialA[k], stored.polynomialA[k], 1e-11) << k;
    EXPECT_NEAR(fresh.threeWayParallelGain, stored.threeWayParallelGain, 1e-12);
    // A parallel design writes none of the cascade's values.
    EXPECT_EQ(fresh.threeWayBandGain, 0.0);
    EXPECT_EQ(fresh.threeWayGainRatio, 0.0);
    EXPECT_EQ(fresh.threeWayPolarityProduct, 0.0);
}

// Three-way Standard layout, as the geometry form asks it in inches: the
// acoustic centres behind the baffle, and the woofer and tweeter measured
// from the midrange.
TEST(DefaultDesign, LayoutIsItsMeasurementsInInches) {
    const Design design = DefaultDesign();
    EXPECT_TRUE(design.threeWay);
    EXPECT_FALSE(design.dAppolito);
    EXPECT_FALSE(design.circularBoundary);
    const Geometry& g = design.geometry;
    const struct {
        const char* what;
        double feet, inches;
    } lengths[] = {
        {"woofer offset", g.wooferOffset, 4.75},      {"midrange offset", g.midrangeOffset, 1.75},
        {"tweeter offset", g.tweeterOffset, 0.125},   {"mid/woofer distance", g.wooferHeight, 8.75},
        {"midrange height", g.midrangeHeight, 0.0},   {"mid/tweeter distance", g.tweeterHeight, 5.75},
    };
    for (const auto& l : lengths) EXPECT_NEAR(l.feet, l.inches / 12, kSixDecimals) << l.what;
    EXPECT_EQ(g.listenerDistance, 10.0);
}

// On axis, 15 degrees below and above and 30 above, in radians cut to six
// decimals; 65 frequencies from 10 Hz to 20 kHz, evenly spaced in octaves.
TEST(DefaultAnalysis, ListeningAnglesAndGrid) {
    const Analysis a = DefaultAnalysis();
    const double degrees[4] = {0, -15, 15, 30};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(a.offAxisAngles[k], degrees[k] * std::numbers::pi / 180, 1e-6) << k;
    }
    EXPECT_NEAR(10.0 * std::pow(a.gridRatio, kGridPoints - 1), 20000.0, 1e-8);
}

}  // namespace
}  // namespace orvane
