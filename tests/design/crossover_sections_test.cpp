#include "design/crossover_sections.h"

#include <cmath>
#include <complex>
#include <string>

#include <gtest/gtest.h>

#include "design/three_way_design.h"
#include "design/two_way_design.h"

namespace orvane {
namespace {

// A factor's value at f (Hz) straight from its definition: 1 / D(s / wc)
// for a low-pass, 1 / D(wc / s) for a high-pass, wc the corner after the
// underlap scale, D with leading coefficient 1, times the factor's gain.
std::complex<double> FactorValue(const SectionFactor& factor, double f) {
    const std::complex<double> s{0.0, f / factor.ScaledCorner()};
    const std::complex<double> x = factor.pass == PassBand::kLowPass ? s : 1.0 / s;
    std::complex<double> d = 1.0;
    for (int k = 1; k <= factor.degree; ++k) d = d * x + factor.polynomial[k];
    return factor.gain / d;
}

std::complex<double> SectionValue(const CrossoverSections& xo, const CrossoverSection& s,
                                  double f) {
    std::complex<double> h = 1.0;
    for (int k = 0; k < s.factorCount; ++k) h *= FactorValue(xo.factors[s.factors[k]], f);
    return h;
}

std::complex<double> SumOfSections(const CrossoverSections& xo, double f) {
    std::complex<double> sum = 0.0;
    for (int k = 0; k < xo.sectionCount; ++k) sum += SectionValue(xo, xo.sections[k], f);
    return sum;
}

Design TwoWay(std::uint16_t order, double highPolarity) {
    Design design = DefaultDesign();
    design.threeWay = false;
    Crossover& xo = design.crossover;
    xo.twoWayType = TwoWayType::kAllPass;
    xo.order = order;
    xo.twoWayFrequency = 2000.0;
    xo.twoWayLowUnderlap = 0.0;
    xo.twoWayHighUnderlap = 0.0;
    xo.twoWayHighPolarity = highPolarity;
    DeriveTwoWayCrossover(xo);
    return design;
}

constexpr double kFrequencies[] = {20.0, 310.0, 1000.0, 2000.0, 2600.0, 7000.0, 20000.0};

// Woofer and tweeter sections, and the all-pass pairs they make: the sum
// keeps unit magnitude at every frequency, with the polarity the even
// orders fix and either polarity of the odd ones.
TEST(DescribeCrossover, TwoWayAllPassSectionsSumToUnitMagnitude) {
    struct Case {
        std::uint16_t order;
        double polarity;
    };
    for (const Case c : {Case{1, +1}, Case{1, -1}, Case{2, -1}, Case{3, +1}, Case{3, -1},
                         Case{4, +1}}) {
        const CrossoverSections xo = DescribeCrossover(TwoWay(c.order, c.polarity));
        ASSERT_EQ(xo.sectionCount, 2);
        EXPECT_EQ(xo.sections[0].driver, SectionDriver::kWoofer);
        EXPECT_EQ(xo.sections[1].driver, SectionDriver::kTweeter);
        for (double f : kFrequencies) {
            EXPECT_NEAR(std::abs(SumOfSections(xo, f)), 1.0, 1e-12)
                << "order " << c.order << " polarity " << c.polarity << " at " << f;
        }
    }
}

// The second-order all-pass section is (1 + s)^2, 6 dB down at its corner;
// an underlap u moves the low-pass corner to fc / (1 + u) and the high-pass
// corner to fc (1 + u).
TEST(DescribeCrossover, UnderlapsMoveEachCornerAway) {
    Design design = TwoWay(2, -1.0);
    design.crossover.twoWayLowUnderlap = 0.25;
    design.crossover.twoWayHighUnderlap = 0.1;
    const CrossoverSections xo = DescribeCrossover(design);
    EXPECT_NEAR(std::abs(SectionValue(xo, xo.sections[0], 1600.0)), 0.5, 1e-12);
    EXPECT_NEAR(std::abs(SectionValue(xo, xo.sections[1], 2200.0)), 0.5, 1e-12);
    // Far from the corners each section passes its band at unit gain, the
    // tweeter inverted.
    EXPECT_NEAR(SectionValue(xo, xo.sections[0], 1.0).real(), 1.0, 1e-5);
    EXPECT_NEAR(SectionValue(xo, xo.sections[1], 1e7).real(), -1.0, 1e-5);
}

// The exact three-way designs make the three sections an all-pass: their
// sum has unit magnitude at every frequency, for every order and both
// stage polarities of the odd orders. That holds only when every factor
// has its polynomial the right way round, its gain and its corner, and each
// section its factors.
TEST(DescribeCrossover, ExactThreeWaySectionsSumToUnitMagnitude) {
    struct Case {
        std::uint16_t order;
        double stage1, stage2;
        double r;
    };
    for (const Case c : {Case{1, +1, +1, 4.0}, Case{1, +1, -1, 4.0}, Case{1, -1, -1, 4.0},
                         Case{2, +1, +1, 2.0}, Case{3, +1, +1, 4.0}, Case{4, +1, +1, 4.0}}) {
        Design design = DefaultDesign();
        Crossover& x = design.crossover;
        x.threeWayType = ThreeWayType::kExact;
        x.order = c.order;
        x.threeWayStage1Polarity = c.stage1;
        x.threeWayStage2Polarity = c.stage2;
        x.threeWayLowFrequency = 300.0;
        x.threeWayHighFrequency = 300.0 * c.r;
        ASSERT_EQ(DeriveThreeWayCrossover(x), ThreeWayDesignResult::kDesigned);
        const CrossoverSections xo = DescribeCrossover(design);
        ASSERT_EQ(xo.sectionCount, 3);
        EXPECT_EQ(xo.sections[1].driver, SectionDriver::kMidrange);
        const std::string name = "order " + std::to_string(c.order) + " polarities " +
                                 std::to_string(c.stage1) + " " + std::to_string(c.stage2);
        for (double f : kFrequencies) {
            EXPECT_NEAR(std::abs(SumOfSections(xo, f)), 1.0, 1e-5) << name << " at " << f;
        }
    }
}

}  // namespace
}  // namespace orvane
