#include "design/spread_rule.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

Crossover ExactFirstOrder(double stage1, double stage2, double low, double high) {
    return {.order = 1,
            .threeWayType = ThreeWayType::kExact,
            .threeWayLowFrequency = low,
            .threeWayHighFrequency = high,
            .threeWayStage1Polarity = stage1,
            .threeWayStage2Polarity = stage2};
}

// An exact first-order cascade of stages of opposite sign needs a spread
// above 2 (with the first stage upright its band gain, 1 - 2/r, vanishes at
// r = 2); stages of one sign only need the high frequency above the low
// one. The stages' signs decide, not the product the crossover held before.
TEST(SpreadIsWideEnough, TheStagesSignsDecideTheExactFirstOrderLimit) {
    struct Case {
        double stage1, stage2, high;
        bool wide;
    };
    const Case cases[] = {
        {+1, -1, 400.0, false}, {+1, -1, 400.1, true}, {-1, +1, 400.0, false},
        {+1, +1, 200.0, false}, {+1, +1, 200.1, true}, {-1, -1, 300.0, true},
    };
    for (const Case& c : cases) {
        Crossover xo = ExactFirstOrder(c.stage1, c.stage2, 200.0, c.high);
        xo.threeWayPolarityProduct = -c.stage1 * c.stage2;
        EXPECT_EQ(SpreadIsWideEnough(xo), c.wide) << c.stage1 << " " << c.stage2 << " " << c.high;
    }
}

// The smallest high frequency at the field's precision that passes: just
// above twice the low one for opposite stages.
TEST(RaiseHighForSpread, FindsTheFirstStepPastTheLimit) {
    Crossover xo = ExactFirstOrder(+1, -1, 200.0, 250.0);
    double high = xo.threeWayHighFrequency;
    ASSERT_TRUE(RaiseHighForSpread(xo, 1, high));
    EXPECT_DOUBLE_EQ(high, 400.1);
    xo.threeWayLowFrequency = 0.0;
    EXPECT_FALSE(RaiseHighForSpread(xo, 1, high));
}

}  // namespace
}  // namespace orvane
