#include "sim/levels.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Decibels, TenLogOfThePower) {
    EXPECT_DOUBLE_EQ(Decibels({1, 0}), 0.0);
    EXPECT_DOUBLE_EQ(Decibels({0, -10}), 20.0);
    EXPECT_DOUBLE_EQ(Decibels({0.5, 0.5}), 10 * std::log10(0.5));
}

TEST(Decibels, ZeroAndUnderflowGiveTheFiniteFloor) {
    // An exactly zero section has no logarithm; it must still map to a row
    // below every graph rather than to minus infinity or NaN.
    EXPECT_EQ(Decibels({0, 0}), kDecibelFloor);
    EXPECT_EQ(Decibels({-0.0, 0}), kDecibelFloor);
    EXPECT_EQ(Decibels({1e-200, 0}), kDecibelFloor);
    EXPECT_EQ(Decibels({std::nan(""), 0}), kDecibelFloor);
    EXPECT_TRUE(std::isfinite(kDecibelFloor));
    EXPECT_LT(kDecibelFloor, -18.0 - 24.0 * 10);  // far below the lowest scale
}

}  // namespace
}  // namespace orvane
