#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/design.h"
#include "design/three_way_design.h"
#include "design/two_way_design.h"
#include "network/design_sections.h"
#include "network/ladder_synthesis.h"
#include "network/nodal_analysis.h"
#include "sim/responses.h"
#include "design_section_value.h"

namespace orvane::network {
namespace {

// 48 points an octave from 10 Hz up to 20 kHz.
std::vector<double> Grid() {
    std::vector<double> grid;
    for (double f = 10.0; f <= 20000.0; f *= std::exp2(1.0 / 48.0)) grid.push_back(f);
    return grid;
}

// Every section of the design: either a network of positive elements whose
// nodal response is the section to 1e-9 relative at every grid point, or a
// reason. Gives the number of sections without a network.
int CheckDesign(const Design& design, double load, const std::string& label) {
    int unrealisable = 0;
    for (const DesignSection& s : DesignSections(design)) {
        const std::string where = label + " " + std::string(s.name);
        const SectionNetwork network = SynthesiseSection(s.function, load);
        if (!network.realisable) {
            EXPECT_FALSE(network.reason.empty()) << where;
            EXPECT_TRUE(network.ladder.empty()) << where;
            ++unrealisable;
            continue;
        }
        for (const LadderElement& e : AllElements(network)) {
            EXPECT_GT(e.value, 0.0) << where;
            EXPECT_TRUE(std::isfinite(e.value)) << where;
        }
        double worst = 0.0;
        for (double f : Grid()) {
            const auto wanted = DesignValue(design, s.driver, f);
            worst = std::max(worst, std::abs(NetworkResponse(network, f) - wanted) / std::abs(wanted));
        }
        EXPECT_LE(worst, 1e-9) << where;
    }
    return unrealisable;
}

struct TwoWayCase {
    std::uint8_t type;
    double dipPeak;
    double lowUnderlap;
    double highUnderlap;
};

TEST(DesignSpace, TwoWayNetworksAreTheSectionsForEveryTypeAndOrder) {
    const TwoWayCase cases[] = {
        {0, 0.0, 0.0, 0.0}, {0, 0.0, 0.1, 0.25}, {0, 0.0, -0.2, 0.1},
        {1, 1.5, 0.0, 0.0}, {1, 3.0, 0.15, 0.05}, {1, 0.5, -0.1, -0.1},
    };
    for (const TwoWayCase& c : cases) {
        for (std::uint16_t order = 1; order <= 4; ++order) {
            for (double polarity : {1.0, -1.0}) {
                Design design = DefaultDesign();
                design.threeWay = false;
                design.crossover.order = order;
                design.crossover.twoWayType = static_cast<TwoWayType>(c.type);
                design.crossover.twoWayDipPeak = c.dipPeak;
                design.crossover.twoWayFrequency = 1800.0;
                design.crossover.twoWayLowUnderlap = c.lowUnderlap;
                design.crossover.twoWayHighUnderlap = c.highUnderlap;
                design.crossover.twoWayHighPolarity = polarity;
                DesignTwoWayCrossover(static_cast<TwoWayType>(c.type), order, c.dipPeak,
                                      design.crossover.polynomialA);
                const std::string label = "two-way type " + std::to_string(c.type) + " order " +
                                          std::to_string(order) + " dip/peak " +
                                          std::to_string(c.dipPeak) + " polarity " +
                                          std::to_string(polarity);
                EXPECT_EQ(CheckDesign(design, 8.0, label), 0) << label;
            }
        }
    }
}

struct ThreeWayCase {
    std::uint8_t type;       // 0 exact, 1 approximate, 2 parallel
    std::uint16_t order;
    double stage1Polarity;   // also the band polarity of the parallel type
    double stage2Polarity;
    std::vector<double> spreads;  // inside the form's limits
};

// The spreads start just inside each limit of the three-way form.
const ThreeWayCase kThreeWay[] = {
    {0, 1, 1, 1, {1.05, 3, 15}},   {0, 1, 1, -1, {2.05, 4, 15}},
    {0, 1, -1, 1, {2.05, 4, 15}},  {0, 1, -1, -1, {1.05, 4, 15}},
    {0, 2, 1, 1, {1.5, 3, 15}},    {0, 3, 1, 1, {3, 6, 15}},
    {0, 3, 1, -1, {3, 6, 15}},     {0, 3, -1, 1, {3, 6, 15}},
    {0, 3, -1, -1, {3, 6, 15}},    {0, 4, 1, 1, {2, 5, 15}},
    {1, 1, 1, 1, {1.05, 4, 15}},   {1, 1, 1, -1, {1.05, 4, 15}},
    {1, 1, -1, 1, {1.05, 4, 15}},  {1, 1, -1, -1, {1.05, 4, 15}},
    {1, 2, 1, 1, {1.05, 4, 15}},   {1, 3, 1, 1, {1.05, 4, 15}},
    {1, 3, 1, -1, {1.05, 4, 15}},  {1, 3, -1, 1, {1.05, 4, 15}},
    {1, 3, -1, -1, {1.05, 4, 15}}, {1, 4, 1, 1, {1.05, 4, 15}},
    {2, 1, 1, 1, {1.05, 4, 15}},   {2, 1, -1, 1, {1.05, 4, 15}},
    {2, 2, 1, 1, {2.05, 4, 15}},   {2, 3, 1, 1, {2, 5, 15}},
    {2, 3, -1, 1, {3, 6, 15}},     {2, 4, 1, 1, {1.5, 4, 15}},
};

TEST(DesignSpace, ThreeWayNetworksAreTheSectionsForEveryTypeOrderAndPolarity) {
    for (const ThreeWayCase& c : kThreeWay) {
        for (double r : c.spreads) {
            Design design = DefaultDesign();
            design.threeWay = true;
            design.crossover.threeWayType = static_cast<ThreeWayType>(c.type);
            design.crossover.order = c.order;
            design.crossover.threeWayLowFrequency = 250.0;
            design.crossover.threeWayHighFrequency = 250.0 * r;
            design.crossover.threeWayStage1Polarity = c.stage1Polarity;
            design.crossover.threeWayStage2Polarity = c.stage2Polarity;
            design.crossover.threeWayBandPolarity = c.stage1Polarity;
            design.crossover.threeWayPolarityProduct = c.stage1Polarity * c.stage2Polarity;
            design.crossover.polynomialA = {1, 0, 0, 0, 0};
            design.crossover.polynomialB = {1, 0, 0, 0, 0};
            design.crossover.polynomialA[c.order] = design.crossover.polynomialB[c.order] = 1.0;
            ASSERT_EQ(DesignThreeWayCrossover(design.crossover), ThreeWayDesignResult::kDesigned);
            const std::string label = "three-way type " + std::to_string(c.type) + " order " +
                                      std::to_string(c.order) + " spread " + std::to_string(r) +
                                      " polarities " + std::to_string(c.stage1Polarity) + " " +
                                      std::to_string(c.stage2Polarity);
            const int unrealisable = CheckDesign(design, 6.0, label);
            if (c.order > 1) {
                EXPECT_EQ(unrealisable, 0) << label;
                continue;
            }
            // A first-order band-pass has two elements, a series L and C into
            // the load, whose gain g r s / ((s + 1)(s + r)) (s at the low
            // corner) reaches |g| only for |g| <= 1 + 1/r; the low-pass and
            // the high-pass are always single elements.
            const double gain =
                c.type == 2 ? design.crossover.threeWayParallelGain : design.crossover.threeWayBandGain;
            EXPECT_EQ(unrealisable, std::fabs(gain) <= 1.0 + 1.0 / r ? 0 : 1)
                << label << " band gain " << gain;
        }
    }
}

}  // namespace
}  // namespace orvane::network
