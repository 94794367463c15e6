#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/analysis.h"
#include "model/design.h"
#include "design/two_way_design.h"
#include "network/design_sections.h"
#include "network/ladder_synthesis.h"

namespace orvane::network {
namespace {

// Two-way networks into a resistive load as the textbooks tabulate them:
// an inductor is k R / f, a capacitor k / (R f), elements listed from the
// amplifier. Coefficients from the two-way network tables of V. Dickason,
// "The Loudspeaker Design Cookbook", 4th ed., Audio Amateur Press, 1991
// (first order R / (2 pi f) and 1 / (2 pi f R); second-order Linkwitz-Riley;
// third-order Butterworth; fourth-order Linkwitz-Riley), printed there to
// four decimals. The book's values come from prototype elements rounded to
// four digits, so its fourth digit can be one off the exact network (0.3000
// for 4 sqrt2 / (3 * 2 pi) = 0.30011): they are matched to 4 parts in 10^4,
// or half a unit of the last decimal where that is wider (0.0563).
struct TextbookNetwork {
    std::uint16_t order;
    std::vector<double> lowPass;   // series L, shunt C, series L, ...
    std::vector<double> highPass;  // series C, shunt L, series C, ...
};

const TextbookNetwork kTextbook[] = {
    {1, {0.1592}, {0.1592}},
    {2, {0.3183, 0.0796}, {0.0796, 0.3183}},
    {3, {0.2387, 0.2122, 0.0796}, {0.1061, 0.1194, 0.3183}},
    {4, {0.3000, 0.2533, 0.1500, 0.0563}, {0.0844, 0.1000, 0.1688, 0.4501}},
};

constexpr double kLoad = 8.0;
constexpr double kCrossover = 2500.0;

// The element's value as the table's coefficient.
double Coefficient(const LadderElement& e) {
    return e.part == Part::kInductor ? e.value * kCrossover / kLoad : e.value * kLoad * kCrossover;
}

void ExpectTextbook(const Ladder& ladder, const std::vector<double>& expected, bool lowPass,
                    std::uint16_t order) {
    ASSERT_EQ(ladder.size(), expected.size()) << "order " << order;
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const bool series = i % 2 == 0;
        const Part part = series == lowPass ? Part::kInductor : Part::kCapacitor;
        EXPECT_EQ(ladder[i].part, part) << "order " << order << " element " << i;
        EXPECT_EQ(ladder[i].placement, series ? Placement::kSeries : Placement::kShunt);
        EXPECT_NEAR(Coefficient(ladder[i]), expected[i], std::max(4e-4 * expected[i], 0.5e-4))
            << (lowPass ? "low" : "high") << "-pass order " << order << " element " << i;
    }
}

TEST(TextbookNetworks, TwoWayAllPassAtEightOhmsAnd2500Hz) {
    for (const TextbookNetwork& row : kTextbook) {
        Design design = DefaultDesign();
        design.threeWay = false;
        design.crossover.twoWayType = TwoWayType::kAllPass;
        design.crossover.order = row.order;
        design.crossover.twoWayFrequency = kCrossover;
        DesignTwoWayCrossover(TwoWayType::kAllPass, row.order, 0.0, design.crossover.polynomialA);
        const auto sections = DesignSections(design);
        ASSERT_EQ(sections.size(), 2u);
        const SectionNetwork low = SynthesiseSection(sections[0].function, kLoad);
        const SectionNetwork high = SynthesiseSection(sections[1].function, kLoad);
        ASSERT_TRUE(low.realisable) << low.reason;
        ASSERT_TRUE(high.realisable) << high.reason;
        EXPECT_TRUE(low.pad.empty());
        EXPECT_TRUE(high.pad.empty());
        ExpectTextbook(low.ladder, row.lowPass, true, row.order);
        ExpectTextbook(high.ladder, row.highPass, false, row.order);
    }
}

// The fourth-order Linkwitz-Riley low-pass worked by hand: y22 = m/n of
// s^4 + 2 sqrt2 s^3 + 4 s^2 + 2 sqrt2 s + 1 expands, from the driver, as
// C = 1/(2 sqrt2), L = 2 sqrt2/3, C = 9/(4 sqrt2), L = 4 sqrt2/3 (1 ohm,
// 1 rad/s); the program's ladder must be exactly that.
TEST(TextbookNetworks, FourthOrderLinkwitzRileyEqualsTheHandExpansion) {
    Design design = DefaultDesign();
    design.threeWay = false;
    design.crossover.twoWayFrequency = 1.0 / (2.0 * std::numbers::pi);
    DesignTwoWayCrossover(TwoWayType::kAllPass, 4, 0.0, design.crossover.polynomialA);
    const SectionNetwork low = SynthesiseSection(DesignSections(design)[0].function, 1.0);
    const double r2 = std::sqrt(2.0);
    const double fromAmplifier[] = {4 * r2 / 3, 9 / (4 * r2), 2 * r2 / 3, 1 / (2 * r2)};
    ASSERT_EQ(low.ladder.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(low.ladder[i].value, fromAmplifier[i], 1e-12 * fromAmplifier[i]) << i;
    }
}

}  // namespace
}  // namespace orvane::network
