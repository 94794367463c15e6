#include "design/spread_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// The minimum spreads: "above" is strict, "at least" admits the limit.
TEST(SpreadTest, LimitsByTypeAndOrder) {
    struct Case {
        ThreeWayType type;
        std::uint16_t order;
        double product, band, limit;
        bool strict;
    };
    const Case cases[] = {
        {ThreeWayType::kExact, 1, 1, 1, 1.0, true},
        {ThreeWayType::kExact, 1, -1, 1, 2.0, true},
        {ThreeWayType::kExact, 2, 1, 1, 1.5, false},
        {ThreeWayType::kExact, 3, 1, 1, 3.0, false},
        {ThreeWayType::kExact, 4, 1, 1, 2.0, false},
        {ThreeWayType::kApproximate, 1, 1, 1, 1.0, true},
        {ThreeWayType::kApproximate, 2, 1, 1, 1.0, true},
        {ThreeWayType::kApproximate, 3, -1, 1, 1.0, true},
        {ThreeWayType::kApproximate, 4, 1, 1, 1.0, true},
        {ThreeWayType::kParallel, 1, 1, 1, 1.0, true},
        {ThreeWayType::kParallel, 2, 1, 1, 2.0, true},
        {ThreeWayType::kParallel, 3, 1, 1, 2.0, false},
        {ThreeWayType::kParallel, 3, 1, -1, 3.0, false},
        {ThreeWayType::kParallel, 4, 1, 1, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.order));
        const double low = 200.0;
        EXPECT_EQ(SpreadIsWideEnough(c.type, c.order, c.product, c.band, low, low * c.limit),
                  !c.strict);
        EXPECT_TRUE(SpreadIsWideEnough(c.type, c.order, c.product, c.band, low,
                                       low * c.limit * 1.001));
        EXPECT_FALSE(SpreadIsWideEnough(c.type, c.order, c.product, c.band, low,
                                        low * c.limit * 0.999));
        EXPECT_FALSE(SpreadIsWideEnough(c.type, c.order, c.product, c.band, 0.0, 3000.0));
        EXPECT_FALSE(SpreadIsWideEnough(c.type, c.order, c.product, c.band, 0.0, 0.0));
    }
}

// What Escape keeps when the old pair is too narrow for the type and order:
// the smallest high frequency at one decimal that passes, so a strict limit
// gets one step more than an "at least" limit.
TEST(SpreadTest, RaisedHighFrequencyIsTheSmallestThatPasses) {
    struct Case {
        ThreeWayType type;
        std::uint16_t order;
        double product, band, low, high;
    };
    const Case cases[] = {
        {ThreeWayType::kApproximate, 4, 1, 1, 200.0, 200.1},  // above 1.0
        {ThreeWayType::kExact, 3, 1, 1, 200.0, 600.0},        // at least 3.0: the limit itself
        {ThreeWayType::kExact, 1, -1, 1, 200.0, 400.1},       // above 2.0
        {ThreeWayType::kParallel, 2, 1, 1, 200.0, 400.1},     // above 2.0
        {ThreeWayType::kParallel, 3, 1, -1, 33.3, 99.9},      // at least 3.0
        {ThreeWayType::kParallel, 4, 1, 1, 0.1, 0.2},         // at least 1.5 of 0.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.order) +
                     " low " + std::to_string(c.low));
        double high = 1.0;
        ASSERT_TRUE(RaiseHighForSpread(c.type, c.order, c.product, c.band, c.low, 1, high));
        EXPECT_DOUBLE_EQ(high, c.high);
    }
    // Every limit, lows with awkward ratios: the value passes, one step less
    // does not, and it is what a one-decimal field shows.
    for (ThreeWayType type :
         {ThreeWayType::kExact, ThreeWayType::kApproximate, ThreeWayType::kParallel}) {
        for (std::uint16_t order = 1; order <= 4; ++order) {
            for (double sign : {1.0, -1.0}) {
                for (double low : {0.1, 33.3, 200.0, 1234.5, 99999.9}) {
                    SCOPED_TRACE(std::to_string(static_cast<int>(type)) + "/" +
                                 std::to_string(order) + " sign " + std::to_string(sign) + " low " +
                                 std::to_string(low));
                    double high = 0.0;
                    ASSERT_TRUE(RaiseHighForSpread(type, order, sign, sign, low, 1, high));
                    EXPECT_TRUE(SpreadIsWideEnough(type, order, sign, sign, low, high));
                    // One step less, as the field would read it when typed.
                    const double tenths = std::round(high * 10.0);
                    EXPECT_EQ(high, tenths / 10.0);
                    EXPECT_FALSE(SpreadIsWideEnough(type, order, sign, sign, low,
                                                    (tenths - 1.0) / 10.0));
                }
            }
        }
    }
    double high = 3000.0;
    EXPECT_FALSE(RaiseHighForSpread(ThreeWayType::kApproximate, 2, 1, 1, 0.0, 1, high));
    EXPECT_EQ(high, 3000.0);
}

}  // namespace
}  // namespace orvane
