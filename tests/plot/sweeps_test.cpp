#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "plot/polar_grid.h"
#include "sim/acoustic_sum.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

// The built-in design with the working values of its analysis and curves of
// its own.
struct SweptDesign {
    Design design = DefaultDesign();
    Analysis analysis = DefaultAnalysis();
    CurveStore curves;
};

// Rows that keep the value readable: centi-dB (or centi-degrees) above 30000.
std::uint16_t EncodedRow(CurveQuantity, double value) {
    return static_cast<std::uint16_t>(std::lround(30000.0 + 100.0 * value));
}
double DecodedValue(std::uint16_t row) { return (row - 30000.0) / 100.0; }

TEST(SweepTest, GridRunsFromTenHertzToTwentyKilohertz) {
    SweptDesign d;
    EXPECT_DOUBLE_EQ(GridFrequency(d.analysis, 0), 10.0);
    EXPECT_NEAR(GridFrequency(d.analysis, 32), 10.0 * std::sqrt(2000.0), 1e-9);
    EXPECT_NEAR(GridFrequency(d.analysis, 64), 20000.0, 1e-8);
}

TEST(SweepTest, TwoWayLeavesTheThreeWaySlotsAsTheyWere) {
    for (bool threeWay : {false, true}) {
        SweptDesign d;
        d.design.threeWay = threeWay;
        for (int slot = 0; slot < kCurveSlots; ++slot) d.curves.Slot(slot).fill(0xBEEF);
        d.curves.PhaseRows().fill(0xBEEF);
        FrequencySweep(d.design, d.analysis, d.curves, EncodedRow);
        for (int slot = 0; slot < 12; ++slot) {
            const bool stale = threeWay == 0 && (slot == 3 || slot == 7 || slot == 11);
            EXPECT_EQ(d.curves.Slot(slot)[40] == 0xBEEF, stale) << threeWay << " slot " << slot;
        }
        for (int slot = 12; slot < kCurveSlots; ++slot) EXPECT_EQ(d.curves.Slot(slot)[40], 0xBEEF);
        EXPECT_NE(d.curves.PhaseRows()[40], 0xBEEF);
    }
}

TEST(SweepTest, TwoWayDriverSumIsTheLevelOfTheComplexSum) {
    SweptDesign d;
    d.design.threeWay = false;
    FrequencySweep(d.design, d.analysis, d.curves, EncodedRow);
    // Near the crossover the two drivers overlap; the level of their complex
    // sum differs from the sum of their levels.
    const int i = 50;
    AnalysisPoint(d.design, GridFrequency(d.analysis, i), 0.0, d.analysis);
    const double sum = SumLevelDb(d.analysis.wooferResponse, d.analysis.tweeterResponse);
    EXPECT_NEAR(DecodedValue(d.curves.Slot(2)[i]), sum, 0.006);
    EXPECT_GT(std::abs(DecodedValue(d.curves.Slot(0)[i]) + DecodedValue(d.curves.Slot(1)[i]) - sum),
              0.5);
}

TEST(SweepTest, PhaseIsReferredToTheDriverOnTheListeningAxis) {
    struct Case {
        int threeWay, dAppolito;
        bool midrangeReference;
    };
    for (const Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, true}, Case{1, 1, false}}) {
        SweptDesign d;
        d.design.threeWay = c.threeWay != 0;
        d.design.dAppolito = c.dAppolito != 0;
        FrequencySweep(d.design, d.analysis, d.curves, EncodedRow);
        const Complex ref =
            c.midrangeReference ? d.analysis.midrangeDelayPhasor : d.analysis.tweeterDelayPhasor;
        const Complex expected = ComplexMul(d.analysis.acousticSum, ref);
        EXPECT_DOUBLE_EQ(d.analysis.sumPhaseRef.re, expected.re) << c.threeWay << c.dAppolito;
        EXPECT_DOUBLE_EQ(d.analysis.sumPhaseRef.im, expected.im);
        EXPECT_NEAR(DecodedValue(d.curves.PhaseRows()[64]),
                    ComplexPhase(expected) * 180.0 / std::numbers::pi, 0.006);
    }
}

TEST(SweepTest, OffAxisCurveOnTheAxisMatchesTheAcousticSum) {
    SweptDesign d;
    FrequencySweep(d.design, d.analysis, d.curves, EncodedRow);
    OffAxisSweep(d.design, d.analysis, d.curves, EncodedRow);
    EXPECT_EQ(d.curves.Slot(12), d.curves.Slot(11));
    // Off the axis the drivers' paths differ, so the curves part somewhere.
    EXPECT_NE(d.curves.Slot(15), d.curves.Slot(12));
}

// The sweeps work all their points at once; each point's value, and the
// analysis they leave behind, must be those of the point worked alone, in
// every layout, to the last bit.
struct RecordedLevels {
    std::vector<double>* values;
    std::uint16_t operator()(CurveQuantity, double value) const {
        values->push_back(value);
        return 1;
    }
};

void ExpectSameComplex(Complex a, Complex b, const char* what, int layout) {
    EXPECT_EQ(a.re, b.re) << what << " layout " << layout;
    EXPECT_EQ(a.im, b.im) << what << " layout " << layout;
}

void ExpectSameState(const Analysis& a, const Analysis& b, int layout) {
    EXPECT_EQ(a.frequency, b.frequency) << layout;
    ExpectSameComplex(a.wooferResponse, b.wooferResponse, "woofer", layout);
    ExpectSameComplex(a.xoBandPass, b.xoBandPass, "band-pass", layout);
    ExpectSameComplex(a.midrangeAtListener, b.midrangeAtListener, "midrange at listener", layout);
    ExpectSameComplex(a.wooferDelayPhasor, b.wooferDelayPhasor, "woofer phasor", layout);
    ExpectSameComplex(a.midrangeDelayPhasor, b.midrangeDelayPhasor, "midrange phasor", layout);
    ExpectSameComplex(a.tweeterDelayPhasor, b.tweeterDelayPhasor, "tweeter phasor", layout);
    ExpectSameComplex(a.midrangeAcoustic, b.midrangeAcoustic, "midrange acoustic", layout);
    ExpectSameComplex(a.acousticSum, b.acousticSum, "sum", layout);
}

TEST(SweepTest, EveryPointIsWorkedAsIfAlone) {
    for (int layout = 0; layout < 8; ++layout) {
        SweptDesign swept;
        swept.design.threeWay = (layout & 1) != 0;
        swept.design.dAppolito = (layout & 2) != 0;
        swept.design.circularBoundary = (layout & 4) != 0;
        swept.design.geometry.midrangeHeight = 0.3;
        // Values a layout does not produce must survive the sweeps.
        swept.analysis.midrangeAtListener = {1.5, 2.5};
        swept.analysis.midrangeDelayPhasor = {3.5, 4.5};
        swept.analysis.wooferDelayPhasor = {5.5, 6.5};
        SweptDesign alone = swept;

        std::vector<double> sweptValues;
        OffAxisSweep(swept.design, swept.analysis, swept.curves, RecordedLevels{&sweptValues});
        std::vector<double> aloneValues;
        for (int i = 0; i < kGridPoints; ++i) {
            for (int k = 0; k < 4; ++k) {
                AnalysisPoint(alone.design, GridFrequency(alone.analysis, i),
                              alone.analysis.offAxisAngles[k], alone.analysis);
                aloneValues.push_back(LevelDb(alone.analysis.acousticSum));
            }
        }
        EXPECT_EQ(sweptValues, aloneValues) << "off-axis, layout " << layout;
        ExpectSameState(swept.analysis, alone.analysis, layout);

        swept.analysis.frequency = alone.analysis.frequency = 3000.0;
        PatternResponses(swept.design, swept.analysis);
        PatternResponses(alone.design, alone.analysis);
        const PatternLevels pattern = PatternSweepLevels(swept.design, swept.analysis);
        for (int j = 0; j < kPatternAngles; ++j) {
            AcousticSum(alone.design, 3000.0, pattern[j].angle, alone.analysis);
            EXPECT_EQ(pattern[j].level, LevelDb(alone.analysis.acousticSum)) << layout << " " << j;
        }
        ExpectSameState(swept.analysis, alone.analysis, layout);

        // Per point: the level slots in order (three of them absent in
        // two-way), then the phase; slot 0 is the woofer alone, the last
        // level the sum at the listener.
        sweptValues.clear();
        FrequencySweep(swept.design, swept.analysis, swept.curves, RecordedLevels{&sweptValues});
        const std::size_t perPoint = swept.design.threeWay ? 13 : 10;
        ASSERT_EQ(sweptValues.size(), perPoint * kGridPoints) << layout;
        for (int i = 0; i < kGridPoints; ++i) {
            AnalysisPoint(alone.design, GridFrequency(alone.analysis, i),
                          alone.analysis.offAxisAngles[0], alone.analysis);
            EXPECT_EQ(sweptValues[i * perPoint], LevelDb(alone.analysis.wooferResponse)) << layout;
            EXPECT_EQ(sweptValues[i * perPoint + perPoint - 2], LevelDb(alone.analysis.acousticSum))
                << layout << " point " << i;
        }
        ExpectSameState(swept.analysis, alone.analysis, layout);
    }
}

TEST(PatternTest, DefaultFrequencyIsTheCrossoverFrequency) {
    SweptDesign d;
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(d.design), 3000.0);
    d.design.threeWay = false;
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(d.design), 2500.0);
}

TEST(PatternTest, PointsLieAtSixPixelsPerDecibelAboveMinusForty) {
    SweptDesign d;
    d.analysis.frequency = 3000.0;
    PatternResponses(d.design, d.analysis);
    const PatternPoints points = PatternPixels(PatternSweepLevels(d.design, d.analysis), 239, 1.0);
    // The last angle computed is straight up; the middle one is on the axis.
    const double up = LevelDb(d.analysis.acousticSum);
    const long rhoUp = up < -40.0 ? 0 : std::lround(6.0 * (up + 40.0));
    EXPECT_EQ(points[100].x, 319);
    EXPECT_EQ(points[100].y, std::max(0L, 239 - rhoUp));

    SweptDesign e;
    e.analysis.frequency = 3000.0;
    PatternResponses(e.design, e.analysis);
    AnalysisPoint(e.design, 3000.0, 0.0, e.analysis);
    const long rho = std::lround(6.0 * (LevelDb(e.analysis.acousticSum) + 40.0));
    EXPECT_EQ(points[50].x, 319 + rho);
    EXPECT_EQ(points[50].y, 239);

    // A squashed screen divides the vertical distances by its aspect, each
    // rounded on its own.
    const PatternPoints squashed = PatternPixels(PatternSweepLevels(d.design, d.analysis), 99, 2.4);
    for (int j = 0; j < kPatternAngles; ++j) EXPECT_EQ(squashed[j].x, points[j].x);
    const double theta = std::numbers::pi / 4.0;  // j = 75
    AcousticSum(d.design, 3000.0, theta, d.analysis);
    const double rho45 = 6.0 * (LevelDb(d.analysis.acousticSum) + 40.0);
    EXPECT_EQ(points[75].y, 239 - std::lround(rho45 * std::sin(theta)));
    EXPECT_EQ(squashed[75].y, 99 - std::lround(rho45 * std::sin(theta) / 2.4));
}

TEST(PatternTest, LevelsAtOrBelowMinusFortyLieAtTheCentre) {
    SweptDesign d;
    d.analysis.frequency = 3000.0;
    PatternResponses(d.design, d.analysis);
    d.analysis.xoLowPass = d.analysis.xoBandPass = d.analysis.xoHighPass = Complex{};
    const PatternPoints points = PatternPixels(PatternSweepLevels(d.design, d.analysis), 174, 1.37);
    for (const PixelPoint& p : points) {
        EXPECT_EQ(p.x, 319);
        EXPECT_EQ(p.y, 174);
    }
}

}  // namespace
}  // namespace orvane
