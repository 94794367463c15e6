#include "design/geometry_rules.h"

#include <array>

#include <gtest/gtest.h>

#include "design/units.h"

namespace orvane {
namespace {

// What the woofer's vertical distance as asked is kept as: 24 inches are
// 2 feet, of which the Standard two-way layout keeps half (its listening
// axis runs midway between tweeter and woofer); every other layout keeps
// the whole.
TEST(WooferHeightInchesPerFoot, TheStandardTwoWayLayoutKeepsHalfTheDistance) {
    struct Case {
        bool threeWay, dAppolito;
        double feetFor24Inches;
    };
    for (const Case c : {Case{false, false, 1.0}, Case{false, true, 2.0}, Case{true, false, 2.0},
                         Case{true, true, 2.0}}) {
        EXPECT_EQ(24.0 / WooferHeightInchesPerFoot(c.threeWay, c.dAppolito), c.feetFor24Inches)
            << c.threeWay << c.dAppolito;
    }
    // A length asked in inches and one read from a file in inches meet the
    // record at the same factor: 7.5 inches are 0.625 feet.
    EXPECT_EQ(7.5 / kInchesPerFoot, 0.625);
}

// Each layout keeps the lengths it asks for and zeroes the rest: two-way
// has no midrange and measures from the tweeter; Standard three-way heights
// run from the midrange, D'Appolito ones from the tweeter.
TEST(ZeroUnusedLengths, EachLayoutKeepsTheLengthsItAsks) {
    using Lengths = std::array<double, 7>;
    struct Case {
        bool threeWay, dAppolito;
        Lengths expected;  // offsets woofer, midrange, tweeter; heights; distance
    };
    const Case cases[] = {
        {false, false, {1, 0, 3, 4, 0, 0, 7}},
        {false, true, {1, 0, 3, 4, 0, 0, 7}},
        {true, false, {1, 2, 3, 4, 0, 6, 7}},
        {true, true, {1, 2, 3, 4, 5, 0, 7}},
    };
    for (const Case& c : cases) {
        Geometry g{1, 2, 3, 4, 5, 6, 7};
        ZeroUnusedLengths(c.threeWay, c.dAppolito, g);
        const Lengths kept{g.wooferOffset,   g.midrangeOffset, g.tweeterOffset,   g.wooferHeight,
                           g.midrangeHeight, g.tweeterHeight,  g.listenerDistance};
        EXPECT_EQ(kept, c.expected) << c.threeWay << c.dAppolito;
    }
}

// Refused: no distance at all, or one that puts the listener level with a
// driver's acoustic centre; the midrange counts only where there is one.
TEST(ListenerDistanceAccepted, RefusesZeroAndTheLevelOfEachDriver) {
    Geometry g;
    g.wooferOffset = -0.5;
    g.midrangeOffset = -0.25;
    g.tweeterOffset = -1.0;
    struct Case {
        double distance;
        bool threeWay;
        bool accepted;
    };
    const Case cases[] = {
        {0.0, false, false}, {0.0, true, false},  {0.5, false, false}, {1.0, true, false},
        {0.25, true, false}, {0.25, false, true}, {-3.0, true, true},  {8.0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListenerDistanceAccepted(c.distance, g, c.threeWay), c.accepted)
            << c.distance << " " << c.threeWay;
    }
}

}  // namespace
}  // namespace orvane
