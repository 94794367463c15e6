#include "design/three_way_design.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A three-way crossover as the form leaves it before the design: entries 0
// and n of both polynomials set to 1, the rest marked so that an untouched
// entry shows.
Crossover Prepared(std::uint8_t type, std::uint16_t order, double r) {
    Crossover crossover = DefaultDesign().crossover;
    crossover.threeWayType = static_cast<ThreeWayType>(type);
    crossover.order = order;
    crossover.threeWayLowFrequency = 250.0;
    crossover.threeWayHighFrequency = 250.0 * r;
    crossover.polynomialA = {1, 7, 7, 7, 7};
    crossover.polynomialB = {1, 7, 7, 7, 7};
    crossover.polynomialA[order] = 1.0;
    crossover.polynomialB[order] = 1.0;
    crossover.threeWayBandGain = 7.0;
    crossover.threeWayGainRatio = 7.0;
    crossover.threeWayParallelGain = 7.0;
    return crossover;
}

TEST(DesignThreeWayCrossover, ReproducesTheBuiltInParallelDesign) {
    const Crossover defaults = DefaultDesign().crossover;
    Crossover crossover = defaults;
    ASSERT_EQ(DesignThreeWayCrossover(crossover), ThreeWayDesignResult::kDesigned);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(crossover.polynomialA[k], defaults.polynomialA[k], 1e-11) << k;
    EXPECT_NEAR(crossover.threeWayParallelGain, 0.9999921301247, 1e-13);
    // The parallel type produces neither the second polynomial nor the gains
    // of the cascade.
    EXPECT_EQ(crossover.polynomialB, defaults.polynomialB);
    EXPECT_EQ(crossover.threeWayBandGain, 0.0);
    EXPECT_EQ(crossover.threeWayGainRatio, 0.0);
}

TEST(DesignThreeWayCrossover, ExactFirstOrderBandGainByPolarities) {
    struct Case {
        double p1, p2, bandGain;
    };
    const double r = 4.0;
    const Case cases[] = {
        {+1, +1, 1.0},
        {-1, -1, -1 - 2 / r},
        {-1, +1, -1.0},
        {+1, -1, 1 - 2 / r},  // 0.5, gain ratio -2
    };
    for (const Case& c : cases) {
        Crossover crossover = Prepared(0, 1, r);
        crossover.threeWayStage1Polarity = c.p1;
        crossover.threeWayStage2Polarity = c.p2;
        crossover.threeWayPolarityProduct = c.p1 * c.p2;
        ASSERT_EQ(DesignThreeWayCrossover(crossover), ThreeWayDesignResult::kDesigned);
        EXPECT_EQ(crossover.polynomialA[1], 1.0);
        EXPECT_EQ(crossover.polynomialB[1], 1.0);
        EXPECT_DOUBLE_EQ(crossover.threeWayBandGain, c.bandGain) << c.p1 << " " << c.p2;
        EXPECT_DOUBLE_EQ(crossover.threeWayGainRatio, c.p1 * c.p2 / c.bandGain);
        EXPECT_EQ(crossover.threeWayPolarityProduct, c.p1 * c.p2);
        EXPECT_EQ(crossover.threeWayParallelGain, 7.0);
    }
}

struct DesignCase {
    const char* name;
    std::uint8_t type;
    std::uint16_t order;
    double r;
    double polarity;  // stage polarities (both) or band polarity
    FilterPolynomial a, b;
    double bandGain, gainRatio, parallelGain, polarityProduct;
    double tolerance;
};

// 7 in a field means "not produced by this type": it keeps its old value.
TEST(DesignThreeWayCrossover, MatchesTheWorkedDesigns) {
    const double nan = std::nan("");
    const DesignCase cases[] = {
        {"exact 2, r 2", 0, 2, 2.0, 1, {1, 2.449490, 1, 7, 7}, {1, 2.121320, 1, 7, 7},
         -2.0, -0.5, 7, 1.0, 1e-6},
        {"exact 3, r 4", 0, 3, 4.0, 1, {1, 1.601717, 1.789814, 1, 7},
         {1, 2.031865, 2.032546, 1, 7}, 0.997891, nan, 7, 1.0, 1e-6},
        {"exact 4, r 4", 0, 4, 4.0, 1, {1, 2.688467, 3.866759, 2.780920, 1},
         {1, 2.839556, 4.015736, 2.839553, 1}, 0.999499, nan, 7, 1.0, 1e-6},
        {"parallel 2, r 4", 2, 2, 4.0, 1, {1, 2.121320, 1, 7, 7}, {1, 7, 1, 7, 7}, 7, 7,
         -1.3125, nan, 1e-6},
    };
    for (const DesignCase& c : cases) {
        Crossover crossover = Prepared(c.type, c.order, c.r);
        crossover.threeWayStage1Polarity = crossover.threeWayStage2Polarity = crossover.threeWayBandPolarity = c.polarity;
        crossover.threeWayPolarityProduct = c.polarity * c.polarity;
        ASSERT_EQ(DesignThreeWayCrossover(crossover), ThreeWayDesignResult::kDesigned);
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(crossover.polynomialA[k], c.a[k], c.tolerance) << c.name << " A" << k;
            EXPECT_NEAR(crossover.polynomialB[k], c.b[k], c.tolerance) << c.name << " B" << k;
        }
        EXPECT_NEAR(crossover.threeWayBandGain, c.bandGain, c.tolerance) << c.name;
        if (!std::isnan(c.gainRatio)) {
            EXPECT_NEAR(crossover.threeWayGainRatio, c.gainRatio, c.tolerance) << c.name;
        }
        if (!std::isnan(c.parallelGain)) {
            EXPECT_NEAR(crossover.threeWayParallelGain, c.parallelGain, 1e-12) << c.name;
        }
        if (!std::isnan(c.polarityProduct)) {
            EXPECT_EQ(crossover.threeWayPolarityProduct, c.polarityProduct) << c.name;
        }
        if (c.type == 0) {
            EXPECT_DOUBLE_EQ(crossover.threeWayGainRatio, crossover.threeWayPolarityProduct / crossover.threeWayBandGain) << c.name;
        }
    }
}

TEST(DesignThreeWayCrossover, ApproximateTypeUsesTheStandardPolynomials) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        std::uint16_t order;
        double p1, p2;
        FilterPolynomial poly;
        double bandGain, polarityProduct;
    };
    const Case cases[] = {
        {1, -1, +1, {1, 1, 7, 7, 7}, -1.0, -1.0},
        {2, +1, +1, {1, 2, 1, 7, 7}, -1.0, 1.0},
        {3, +1, -1, {1, 2, 2, 1, 7}, 1.0, -1.0},
        {4, +1, +1, {1, 2 * r2, 4, 2 * r2, 1}, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        Crossover crossover = Prepared(1, c.order, 15.0);
        crossover.threeWayStage1Polarity = c.p1;
        crossover.threeWayStage2Polarity = c.p2;
        crossover.threeWayPolarityProduct = c.p1 * c.p2;
        ASSERT_EQ(DesignThreeWayCrossover(crossover), ThreeWayDesignResult::kDesigned);
        EXPECT_EQ(crossover.polynomialA, c.poly) << c.order;
        EXPECT_EQ(crossover.polynomialB, c.poly) << c.order;
        EXPECT_EQ(crossover.threeWayBandGain, c.bandGain) << c.order;
        EXPECT_EQ(crossover.threeWayPolarityProduct, c.polarityProduct) << c.order;
        EXPECT_EQ(crossover.threeWayGainRatio, c.polarityProduct / c.bandGain) << c.order;
        EXPECT_EQ(crossover.threeWayParallelGain, 7.0) << c.order;  // the parallel type's alone
    }
}

TEST(DesignThreeWayCrossover, SingularJacobianIsReportedAndWritesNothing) {
    // A low crossover frequency of 0 makes the spread infinite: the Jacobian
    // of the exact third- and fourth-order designs cannot be inverted.
    for (std::uint16_t order : {3, 4}) {
        Crossover crossover = Prepared(0, order, 4.0);
        crossover.threeWayPolarityProduct = 1.0;
        crossover.threeWayLowFrequency = 0.0;
        const Crossover before = crossover;
        EXPECT_EQ(DesignThreeWayCrossover(crossover), ThreeWayDesignResult::kSingularMatrix) << order;
        EXPECT_EQ(crossover.polynomialA, before.polynomialA) << order;
        EXPECT_EQ(crossover.polynomialB, before.polynomialB) << order;
        EXPECT_EQ(crossover.threeWayBandGain, before.threeWayBandGain) << order;
        EXPECT_EQ(crossover.threeWayGainRatio, before.threeWayGainRatio) << order;
    }
}

TEST(ParallelQuarticResidual, VanishesAtTheDesignedVariable) {
    // y is A[1] / A[3] of the built-in design.
    const double y = 2.81904289086 / 2.82529698603;
    double g = 1.0, z = 0.0;
    ParallelQuarticResidual(15.0, y, g, z);
    EXPECT_NEAR(g, 0.0, 1e-8);
    EXPECT_NEAR(std::sqrt(z), 2.82529698603, 1e-9);
}

TEST(ParallelCubicStep, FixedPointIsARootOfTheCubicCondition) {
    for (double pb : {+1.0, -1.0}) {
        const double r = 4.0;
        double y = 2.0;
        for (int i = 0; i < 6; ++i) y = ParallelCubicStep(r, y, pb);
        const double k = r * r + 4 / r;
        const double l = 4 * r + 4 * (1 - pb) / (r * r);
        const double f = std::pow(y, 5) + pb * k * y * y * y - 8 * y * y + l * y -
                         8 * pb * (r * r + 1 / r);
        EXPECT_NEAR(f, 0.0, 1e-9) << pb;
        EXPECT_NEAR(ParallelCubicStep(r, y, pb), y, 1e-12) << pb;
    }
}

// Odd orders leave a section's sign free: both stages of a cascade, the
// band-pass of the parallel type; even orders fix every sign.
TEST(AskedPolarities, OddOrdersAskTheSignsTheirTypeLeavesFree) {
    using P = ThreeWayPolarities;
    struct Case {
        ThreeWayType type;
        P odd;
    };
    for (const Case c : {Case{ThreeWayType::kExact, P::kStages},
                         Case{ThreeWayType::kApproximate, P::kStages},
                         Case{ThreeWayType::kParallel, P::kBand}}) {
        EXPECT_EQ(AskedPolarities(c.type, 1), c.odd);
        EXPECT_EQ(AskedPolarities(c.type, 3), c.odd);
        EXPECT_EQ(AskedPolarities(c.type, 2), P::kNone);
        EXPECT_EQ(AskedPolarities(c.type, 4), P::kNone);
    }
}

// The derivation sets the polynomials' ends and, where the stages were
// asked, their product, before it designs: an exact first-order cascade of
// a noninverted and an inverted stage has product -1 and band gain 1 - 2/r
// whatever product the crossover held before; an even order keeps the
// product the design makes.
TEST(DeriveThreeWayCrossover, SetsTheEndsAndTheStagesProductThenDesigns) {
    Crossover odd = Prepared(0, 1, 4.0);
    odd.polynomialA = {7, 7, 7, 7, 7};
    odd.threeWayStage1Polarity = 1.0;
    odd.threeWayStage2Polarity = -1.0;
    odd.threeWayPolarityProduct = 1.0;
    ASSERT_EQ(DeriveThreeWayCrossover(odd), ThreeWayDesignResult::kDesigned);
    EXPECT_EQ(odd.polynomialA, (FilterPolynomial{1, 1, 7, 7, 7}));
    EXPECT_EQ(odd.threeWayPolarityProduct, -1.0);
    EXPECT_DOUBLE_EQ(odd.threeWayBandGain, 0.5);

    Crossover even = Prepared(0, 2, 2.0);
    even.threeWayStage1Polarity = -1.0;
    even.threeWayStage2Polarity = 1.0;
    even.threeWayPolarityProduct = -1.0;
    ASSERT_EQ(DeriveThreeWayCrossover(even), ThreeWayDesignResult::kDesigned);
    EXPECT_EQ(even.threeWayPolarityProduct, 1.0);
    EXPECT_EQ(even.polynomialB[0], 1.0);
    EXPECT_EQ(even.polynomialB[2], 1.0);
}

}  // namespace
}  // namespace orvane
