#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plot/polar_grid.h"
#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

double SumLevelAt(const Design& design, double f, double theta) {
    return Decibels(AcousticSum(design, f, theta, ResponsesAt(design, f)).sum);
}

TEST(PatternTest, PointsLieAtSixPixelsPerDecibelAboveMinusForty) {
    const Design design = DefaultDesign();
    const PatternLevels levels = PatternSweepLevels(design, 3000.0);
    const PatternPoints points = PatternPixels(levels, 239, 1.0);
    // The last angle is straight up; the middle one is on the axis.
    const double up = SumLevelAt(design, 3000.0, std::numbers::pi / 2.0);
    const long rhoUp = up < -40.0 ? 0 : std::lround(6.0 * (up + 40.0));
    EXPECT_EQ(points[100].x, 319);
    EXPECT_EQ(points[100].y, std::max(0L, 239 - rhoUp));

    const long rho = std::lround(6.0 * (SumLevelAt(design, 3000.0, 0.0) + 40.0));
    EXPECT_EQ(points[50].x, 319 + rho);
    EXPECT_EQ(points[50].y, 239);

    // A squashed screen divides the vertical distances by its aspect, each
    // rounded on its own.
    const PatternPoints squashed = PatternPixels(levels, 99, 2.4);
    for (int j = 0; j < kPatternAngles; ++j) EXPECT_EQ(squashed[j].x, points[j].x);
    const double theta = std::numbers::pi / 4.0;  // j = 75
    const double rho45 = 6.0 * (SumLevelAt(design, 3000.0, theta) + 40.0);
    EXPECT_EQ(points[75].y, 239 - std::lround(rho45 * std::sin(theta)));
    EXPECT_EQ(squashed[75].y, 99 - std::lround(rho45 * std::sin(theta) / 2.4));
}

TEST(PatternTest, LevelsAtOrBelowMinusFortyLieAtTheCentre) {
    // Far below every driver's box resonance nothing is heard.
    const PatternLevels levels = PatternSweepLevels(DefaultDesign(), 0.01);
    for (const PatternLevel& l : levels) ASSERT_LT(l.level, -40.0);
    for (const PixelPoint& p : PatternPixels(levels, 174, 1.37)) {
        EXPECT_EQ(p.x, 319);
        EXPECT_EQ(p.y, 174);
    }
}

}  // namespace
}  // namespace orvane
