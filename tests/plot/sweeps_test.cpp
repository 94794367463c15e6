#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/system_parameters.h"
#include "plot/polar_grid.h"
#include "sim/acoustic_sum.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

// A design record with its own sixteen curve arrays.
struct SweptDesign {
    SweptDesign() {
        SetDefaultDesign(sp);
        for (int k = 0; k < kCurveSlots; ++k) sp.curveRows[k] = &curves[k];
    }
    SystemParameters sp;
    std::array<CurveRows, kCurveSlots> curves{};
};

// Rows that keep the value readable: centi-dB (or centi-degrees) above 30000.
std::uint16_t EncodedRow(CurveQuantity, double value) {
    return static_cast<std::uint16_t>(std::lround(30000.0 + 100.0 * value));
}
double DecodedValue(std::uint16_t row) { return (row - 30000.0) / 100.0; }

TEST(SweepTest, GridRunsFromTenHertzToTwentyKilohertz) {
    SweptDesign d;
    EXPECT_DOUBLE_EQ(GridFrequency(d.sp, 0), 10.0);
    EXPECT_NEAR(GridFrequency(d.sp, 32), 10.0 * std::sqrt(2000.0), 1e-9);
    EXPECT_NEAR(GridFrequency(d.sp, 64), 20000.0, 1e-8);
}

TEST(SweepTest, TwoWayLeavesTheThreeWaySlotsAsTheyWere) {
    for (int threeWay : {0, 1}) {
        SweptDesign d;
        d.sp.threeWay = static_cast<std::uint8_t>(threeWay);
        for (auto& c : d.curves) c.fill(0xBEEF);
        d.sp.phaseRows.fill(0xBEEF);
        FrequencySweep(d.sp, EncodedRow);
        for (int slot = 0; slot < 12; ++slot) {
            const bool stale = threeWay == 0 && (slot == 3 || slot == 7 || slot == 11);
            EXPECT_EQ(d.curves[slot][40] == 0xBEEF, stale) << threeWay << " slot " << slot;
        }
        for (int slot = 12; slot < kCurveSlots; ++slot) EXPECT_EQ(d.curves[slot][40], 0xBEEF);
        EXPECT_NE(d.sp.phaseRows[40], 0xBEEF);
    }
}

TEST(SweepTest, TwoWayDriverSumIsTheLevelOfTheComplexSum) {
    SweptDesign d;
    d.sp.threeWay = 0;
    FrequencySweep(d.sp, EncodedRow);
    // Near the crossover the two drivers overlap; the level of their complex
    // sum differs from the sum of their levels.
    const int i = 50;
    AnalysisPoint(d.sp, GridFrequency(d.sp, i), 0.0);
    const double sum = DbOf2(d.sp.wooferResponse, d.sp.tweeterResponse);
    EXPECT_NEAR(DecodedValue(d.curves[2][i]), sum, 0.006);
    EXPECT_GT(std::abs(DecodedValue(d.curves[0][i]) + DecodedValue(d.curves[1][i]) - sum), 0.5);
}

TEST(SweepTest, PhaseIsReferredToTheDriverOnTheListeningAxis) {
    struct Case {
        int threeWay, dAppolito;
        bool midrangeReference;
    };
    for (const Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, true}, Case{1, 1, false}}) {
        SweptDesign d;
        d.sp.threeWay = static_cast<std::uint8_t>(c.threeWay);
        d.sp.dAppolito = static_cast<std::uint8_t>(c.dAppolito);
        FrequencySweep(d.sp, EncodedRow);
        const Complex ref = c.midrangeReference ? d.sp.midrangeDelayPhasor : d.sp.tweeterDelayPhasor;
        const Complex expected = ComplexMul(d.sp.acousticSum, ref);
        EXPECT_DOUBLE_EQ(d.sp.sumPhaseRef.re, expected.re) << c.threeWay << c.dAppolito;
        EXPECT_DOUBLE_EQ(d.sp.sumPhaseRef.im, expected.im);
        EXPECT_NEAR(DecodedValue(d.sp.phaseRows[64]),
                    ComplexPhase(expected) * 180.0 / std::numbers::pi, 0.006);
    }
}

TEST(SweepTest, OffAxisCurveOnTheAxisMatchesTheAcousticSum) {
    SweptDesign d;
    FrequencySweep(d.sp, EncodedRow);
    OffAxisSweep(d.sp, EncodedRow);
    EXPECT_EQ(d.curves[12], d.curves[11]);
    // Off the axis the drivers' paths differ, so the curves part somewhere.
    EXPECT_NE(d.curves[15], d.curves[12]);
}

TEST(PatternTest, DefaultFrequencyIsTheCrossoverFrequency) {
    SweptDesign d;
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(d.sp), 3000.0);
    d.sp.threeWay = 0;
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(d.sp), 2500.0);
}

TEST(PatternTest, PointsLieAtSixPixelsPerDecibelAboveMinusForty) {
    SweptDesign d;
    d.sp.frequency = 3000.0;
    PatternResponses(d.sp);
    const PatternPoints points =
        PatternPixels(PatternSweepLevels(d.sp), 239, 1.0);
    // The last angle computed is straight up; the middle one is on the axis.
    const double up = DbOf1(d.sp.acousticSum);
    const long rhoUp = up < -40.0 ? 0 : std::lround(6.0 * (up + 40.0));
    EXPECT_EQ(points[100].x, 319);
    EXPECT_EQ(points[100].y, std::max(0L, 239 - rhoUp));

    SweptDesign e;
    e.sp.frequency = 3000.0;
    PatternResponses(e.sp);
    AnalysisPoint(e.sp, 3000.0, 0.0);
    const long rho = std::lround(6.0 * (DbOf1(e.sp.acousticSum) + 40.0));
    EXPECT_EQ(points[50].x, 319 + rho);
    EXPECT_EQ(points[50].y, 239);

    // A squashed screen divides the vertical distances by its aspect, each
    // rounded on its own.
    const PatternPoints squashed =
        PatternPixels(PatternSweepLevels(d.sp), 99, 2.4);
    for (int j = 0; j < kPatternAngles; ++j) EXPECT_EQ(squashed[j].x, points[j].x);
    const double theta = std::numbers::pi / 4.0;  // j = 75
    AcousticSum(d.sp, 3000.0, theta);
    const double rho45 = 6.0 * (DbOf1(d.sp.acousticSum) + 40.0);
    EXPECT_EQ(points[75].y, 239 - std::lround(rho45 * std::sin(theta)));
    EXPECT_EQ(squashed[75].y, 99 - std::lround(rho45 * std::sin(theta) / 2.4));
}

TEST(PatternTest, LevelsAtOrBelowMinusFortyLieAtTheCentre) {
    SweptDesign d;
    d.sp.frequency = 3000.0;
    PatternResponses(d.sp);
    d.sp.xoLowPass = d.sp.xoBandPass = d.sp.xoHighPass = Complex{};
    const PatternPoints points =
        PatternPixels(PatternSweepLevels(d.sp), 174, 1.37);
    for (const PixelPoint& p : points) {
        EXPECT_EQ(p.x, 319);
        EXPECT_EQ(p.y, 174);
    }
}

}  // namespace
}  // namespace orvane
