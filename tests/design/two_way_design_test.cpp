#include "design/two_way_design.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct TwoWayCase {
    std::uint8_t type;
    std::uint16_t order;
    double dipPeak;
    FilterPolynomial expected;  // 9 marks an element that must keep its old value
};

TEST(DesignTwoWayCrossover, AllPassAndCompromisePolynomials) {
    const double r2 = std::sqrt(2.0);
    const double g3 = std::pow(10.0, -0.15);  // 3 dB
    const TwoWayCase cases[] = {
        {0, 1, 0, {1, 1, 9, 9, 9}},
        {0, 2, 0, {1, 2, 1, 9, 9}},
        {0, 3, 0, {1, 2, 2, 1, 9}},
        {0, 4, 0, {1, 2 * r2, 4, 2 * r2, 1}},
        {1, 2, 3, {1, 2 * g3, 1, 9, 9}},
        {1, 3, 0, {1, 2, 2, 1, 9}},
        {1, 3, 3, {1, 1 + 1 / g3, 1 + 1 / g3, 1, 9}},
        {1, 4, 0, {1, 2 * r2, 4, 2 * r2, 1}},
        {1, 4, 3, {1, 2 * std::sqrt(1 + g3), 2 * (1 + g3), 2 * std::sqrt(1 + g3), 1}},
    };
    for (const TwoWayCase& c : cases) {
        FilterPolynomial poly{9, 9, 9, 9, 9};
        DesignTwoWayCrossover(c.type, c.order, c.dipPeak, poly);
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(poly[k], c.expected[k], 1e-12)
                << "type " << int(c.type) << " order " << c.order << " index " << k;
        }
    }
}

TEST(DesignTwoWayCrossover, ThreeDbPeakComesCloseToButterworth) {
    FilterPolynomial p2{}, p4{};
    DesignTwoWayCrossover(1, 2, 3.0, p2);
    DesignTwoWayCrossover(1, 4, 3.0, p4);
    EXPECT_NEAR(p2[1], 1.4159, 5e-5);
    EXPECT_NEAR(p4[1], 2.6138, 5e-5);
    EXPECT_NEAR(p4[2], 3.4159, 5e-5);
}

TEST(DesignTwoWayCrossover, OrderAboveFourLeavesThePolynomial) {
    FilterPolynomial poly{1, 2, 3, 4, 5};
    DesignTwoWayCrossover(0, 5, 0.0, poly);
    EXPECT_EQ(poly, (FilterPolynomial{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace orvane
