// The three sections of a three-way crossover, as the simulation forms them
// from a design, must add up to an all-pass for the exact and parallel types.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "design/three_way_design.h"
#include "sim/responses.h"
#include "model/analysis.h"
#include "support/design_point.h"

namespace orvane {
namespace {

using test::DesignPoint;

struct Sections {
    std::uint8_t type;  // as the form numbers the types, less 1
    std::uint16_t order;
    double stage1, stage2, band;  // polarities
};

// Largest departure of |low + band + high| from 1 over the analysis grid.
double WorstDeparture(const Sections& d, double r) {
    DesignPoint design;
    design.design.crossover.threeWayType = static_cast<ThreeWayType>(d.type);
    design.design.crossover.order = d.order;
    design.design.crossover.threeWayLowFrequency = 180.0;
    design.design.crossover.threeWayHighFrequency = 180.0 * r;
    design.design.crossover.threeWayStage1Polarity = d.stage1;
    design.design.crossover.threeWayStage2Polarity = d.stage2;
    design.design.crossover.threeWayBandPolarity = d.band;
    design.design.crossover.threeWayPolarityProduct = d.stage1 * d.stage2;
    design.design.crossover.polynomialA = {1, 0, 0, 0, 0};
    design.design.crossover.polynomialB = {1, 0, 0, 0, 0};
    design.design.crossover.polynomialA[d.order] = design.design.crossover.polynomialB[d.order] = 1.0;
    EXPECT_EQ(DesignThreeWayCrossover(design.design.crossover), ThreeWayDesignResult::kDesigned);
    double worst = 0.0;
    for (double f : DefaultAnalysis().grid) {
        const PointResponses a = ResponsesAt(design.design, f);
        const Complex sum = ComplexAdd(ComplexAdd(a.xoLowPass, a.xoBandPass), a.xoHighPass);
        worst = std::max(worst, std::fabs(std::hypot(sum.re, sum.im) - 1.0));
    }
    return worst;
}

struct AllPassCase {
    Sections design;
    double lowestSpread;  // the smallest spread the form accepts
};

TEST(ThreeWaySections, ExactAndParallelDesignsAreAllPassAcrossTheirSpreads) {
    const AllPassCase cases[] = {
        {{0, 1, +1, +1, 1}, 1.01}, {{0, 1, -1, -1, 1}, 1.01}, {{0, 1, +1, -1, 1}, 2.01},
        {{0, 1, -1, +1, 1}, 2.01}, {{0, 2, 1, 1, 1}, 1.5},    {{0, 3, +1, +1, 1}, 3.0},
        {{0, 3, -1, -1, 1}, 3.0},  {{0, 3, +1, -1, 1}, 3.0},  {{0, 4, 1, 1, 1}, 2.0},
        {{2, 1, 1, 1, +1}, 1.01},  {{2, 1, 1, 1, -1}, 1.01},  {{2, 2, 1, 1, 1}, 2.01},
        {{2, 3, 1, 1, +1}, 2.0},   {{2, 3, 1, 1, -1}, 3.0},   {{2, 4, 1, 1, 1}, 1.7},
    };
    for (const AllPassCase& c : cases) {
        for (double factor : {1.0, 1.5, 3.0, 10.0, 60.0}) {
            const double r = c.lowestSpread * factor;
            EXPECT_LT(WorstDeparture(c.design, r), 1e-12)
                << "type " << int(c.design.type) << " order " << c.design.order << " polarities "
                << c.design.stage1 << c.design.stage2 << c.design.band << " r " << r;
        }
    }
}

TEST(ThreeWaySections, ParallelFourthOrderNearItsLowestSpread) {
    // Six Newton steps from y = 1 are not quite enough this close to the limit.
    const Sections parallel4{2, 4, 1, 1, 1};
    EXPECT_LT(WorstDeparture(parallel4, 1.5), 1e-4);
    EXPECT_GT(WorstDeparture(parallel4, 1.5), 1e-6);
    EXPECT_LT(WorstDeparture(parallel4, 1.6), 2e-9);
}

TEST(ThreeWaySections, ApproximateTypeDepartsFromFlat) {
    struct Case {
        Sections design;
        double departure;  // at r = 15
    };
    const Case cases[] = {
        {{1, 2, 1, 1, 1}, 0.0074},
        {{1, 3, 1, 1, 1}, 0.073},
        {{1, 4, 1, 1, 1}, 0.0057},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WorstDeparture(c.design, 15.0), c.departure, 0.0005) << c.design.order;
    }
    // First order with stage 2 polarity + is an all-pass; with - it is not.
    EXPECT_LT(WorstDeparture({1, 1, +1, +1, 1}, 15.0), 1e-12);
    EXPECT_LT(WorstDeparture({1, 1, -1, +1, 1}, 15.0), 1e-12);
    EXPECT_GT(WorstDeparture({1, 1, +1, -1, 1}, 15.0), 0.05);
}

}  // namespace
}  // namespace orvane
