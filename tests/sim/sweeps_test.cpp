#include "sim/sweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "plot/curve_rows.h"
#include "sim/acoustic_sum.h"
#include "sim/levels.h"

namespace orvane {
namespace {

// Rows that keep the value readable: centi-dB (or centi-degrees) above 30000.
std::uint16_t EncodedRow(CurveQuantity, double value) {
    return static_cast<std::uint16_t>(std::lround(30000.0 + 100.0 * value));
}
double DecodedValue(std::uint16_t row) { return (row - 30000.0) / 100.0; }

std::vector<double> Values(std::span<const double> values) { return {values.begin(), values.end()}; }

double PhaseOf(Complex z) { return std::atan2(z.im, z.re) * 180.0 / std::numbers::pi; }

TEST(SweepTest, GridRunsFromTenHertzToTwentyKilohertz) {
    const Analysis a = DefaultAnalysis();
    EXPECT_DOUBLE_EQ(a.grid[0], 10.0);
    EXPECT_NEAR(a.grid[32], 10.0 * std::sqrt(2000.0), 1e-9);
    EXPECT_NEAR(a.grid[64], 20000.0, 1e-8);
}

// A two-way design has no midrange or band-pass curve: the sweep gives none
// and their rows keep what they held. Nothing else is left out.
TEST(SweepTest, TwoWayHasNoMidrangeCurves) {
    for (bool threeWay : {false, true}) {
        Design design = DefaultDesign();
        design.threeWay = threeWay;
        CurveStore store;
        for (const CurveInfo& info : kCurveTable) store.Rows(info.curve).fill(0xBEEF);
        FrequencySweep(design, DefaultAnalysis(), store, EncodedRow);
        for (const CurveInfo& info : kCurveTable) {
            const bool kept = info.listeningAngle >= 0 || (!threeWay && info.threeWayOnly);
            EXPECT_EQ(store.Rows(info.curve)[40] == 0xBEEF, kept) << threeWay << " " << info.name;
        }
    }
}

TEST(SweepTest, TwoWayDriverSumIsTheLevelOfTheComplexSum) {
    Design design = DefaultDesign();
    design.threeWay = false;
    CurveStore store;
    FrequencySweep(design, DefaultAnalysis(), store, EncodedRow);
    // Near the crossover the two drivers overlap; the level of their complex
    // sum differs from the sum of their levels.
    const int i = 50;
    const PointResponses r = ResponsesAt(design, DefaultAnalysis().grid[i]);
    const double sum = 10.0 * std::log10(std::pow(r.woofer.re + r.tweeter.re, 2) +
                                         std::pow(r.woofer.im + r.tweeter.im, 2));
    EXPECT_NEAR(DecodedValue(store.Rows(Curve::kDriverSum)[i]), sum, 0.006);
    EXPECT_GT(std::abs(DecodedValue(store.Rows(Curve::kDriverWoofer)[i]) +
                       DecodedValue(store.Rows(Curve::kDriverTweeter)[i]) - sum),
              0.5);
}

// Only the tweeter sounds, on the listening axis 0.37 ft behind the baffle:
// with its travel time removed the phase of the sum is that of its response
// and its high-pass section. The high-pass is a second-order
// Linkwitz-Riley section with reversed polarity, -j/2 at the crossover
// frequency (-90 degrees); the tweeter's box high-pass s^2 / (s + 1)^2 has
// the phase 180 - 2 atan(f / fs): +90 degrees at fs, +60 at sqrt(3) fs.
TEST(SweepTest, SumPhaseIsThatOfTheDriverOnTheAxisWithItsTravelTimeRemoved) {
    constexpr double kFc = 2500.0;
    struct Case {
        double tweeterResonance;
        double degrees;
    };
    for (const Case c : {Case{kFc, 0.0}, Case{kFc / std::sqrt(3.0), -30.0}}) {
        Design design = DefaultDesign();
        design.threeWay = false;
        design.dAppolito = false;
        design.geometry.wooferHeight = 0.0;  // puts the two-way tweeter on the axis
        design.geometry.tweeterOffset = 0.37;
        design.drivers.woofer.polarity = 0.0;
        DriverData& t = design.drivers.tweeter;
        t.boxOrder = 2;
        t.resonance = c.tweeterResonance;
        t.polarity = 1.0;
        t.rollOffOrder = 1;
        t.rollOffFrequency = 1e15;
        design.drivers.tweeterBoxPoly = {1, 2, 1};
        design.drivers.tweeterRollOffPoly = {1, 1, 0, 0, 0};
        design.crossover.order = 2;
        design.crossover.polynomialA = {1, 2, 1, 0, 0};
        design.crossover.twoWayFrequency = kFc;
        design.crossover.twoWayLowUnderlap = design.crossover.twoWayHighUnderlap = 0.0;
        design.crossover.twoWayHighPolarity = -1.0;

        const std::vector<double> at = {kFc};
        const CurveSweep sweep = SweepCurves(design, {at, DefaultAnalysis().offAxisAngles, kEveryCurve});
        EXPECT_NEAR(sweep[Curve::kSumPhase].phase[0], c.degrees, 1e-9) << c.tweeterResonance;
        EXPECT_EQ(sweep[Curve::kListenerSum].phase[0], sweep[Curve::kSumPhase].phase[0]);
    }
}

// In each layout only the driver on the listening axis sounds, and the
// others sit at other distances: the sum's phase is that of the sounding
// driver's response and section alone, so the travel time removed is the
// one of the driver on the axis (the midrange in the three-way Standard
// layout, the tweeter otherwise).
TEST(SweepTest, SumPhaseRemovesTheTravelTimeOfTheDriverOnTheAxis) {
    struct Case {
        bool threeWay, dAppolito, midrangeOnAxis;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}, Case{true, true, false}}) {
        Design design = DefaultDesign();
        design.threeWay = c.threeWay;
        design.dAppolito = c.dAppolito;
        design.geometry.tweeterOffset = 0.9;
        design.geometry.midrangeOffset = 0.45;
        design.drivers.woofer.polarity = 0.0;
        (c.midrangeOnAxis ? design.drivers.tweeter : design.drivers.midrange).polarity = 0.0;
        const std::vector<double> at = {700.0, 3100.0};
        const CurveSweep sweep = SweepCurves(design, {at, DefaultAnalysis().offAxisAngles, kEveryCurve});
        for (std::size_t i = 0; i < at.size(); ++i) {
            const PointResponses r = ResponsesAt(design, at[i]);
            const Complex alone = c.midrangeOnAxis ? ComplexMul(r.midrange, r.xoBandPass)
                                                   : ComplexMul(r.tweeter, r.xoHighPass);
            EXPECT_NEAR(sweep[Curve::kSumPhase].phase[i], PhaseOf(alone), 1e-9)
                << c.threeWay << c.dAppolito << " at " << at[i];
        }
    }
}

TEST(SweepTest, OffAxisCurveOnTheAxisIsTheAcousticSum) {
    const Design design = DefaultDesign();
    const CurveSweep sweep = SweepCurves(design, GridSweep(DefaultAnalysis(), kEveryCurve));
    EXPECT_EQ(Values(sweep[Curve::kOffAxis1].level), Values(sweep[Curve::kListenerSum].level));
    EXPECT_EQ(Values(sweep[Curve::kOffAxis1].phase), Values(sweep[Curve::kListenerSum].phase));
    // Off the axis the drivers' paths differ, so the curves part somewhere.
    EXPECT_NE(Values(sweep[Curve::kOffAxis4].level), Values(sweep[Curve::kOffAxis1].level));
}

// The sweeps work their points in blocks; each point's value must be that of
// the point worked alone, in every layout, to the last bit, also across
// blocks and in a short last one.
TEST(SweepTest, EveryPointIsWorkedAsIfAlone) {
    std::vector<double> frequencies;
    for (int i = 0; i < 150; ++i) frequencies.push_back(15.0 * std::pow(1.04, i));
    const Analysis a = DefaultAnalysis();
    for (int layout = 0; layout < 8; ++layout) {
        Design design = DefaultDesign();
        design.threeWay = (layout & 1) != 0;
        design.dAppolito = (layout & 2) != 0;
        design.circularBoundary = (layout & 4) != 0;
        design.geometry.midrangeHeight = 0.3;
        const CurveSweep sweep = SweepCurves(design, {frequencies, a.offAxisAngles, kEveryCurve});
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            const double f = frequencies[i];
            const PointResponses r = ResponsesAt(design, f);
            EXPECT_EQ(sweep[Curve::kDriverWoofer].level[i], Decibels(r.woofer)) << layout << " " << i;
            EXPECT_EQ(sweep[Curve::kCrossoverHigh].level[i], Decibels(r.xoHighPass)) << layout;
            for (std::size_t k = 0; k < 4; ++k) {
                const AcousticPoint p = AcousticSum(design, f, a.offAxisAngles[k], r);
                const Curve offAxis = kCurveTable[static_cast<std::size_t>(IndexOf(Curve::kOffAxis1)) + k].curve;
                EXPECT_EQ(sweep[offAxis].level[i], Decibels(p.sum)) << layout << " " << i << " " << k;
                if (k == 0) {
                    EXPECT_EQ(sweep[Curve::kListenerTweeter].level[i], Decibels(p.tweeterAcoustic));
                }
            }
        }
        const PatternLevels pattern = PatternSweepLevels(design, 3000.0);
        const PointResponses r = ResponsesAt(design, 3000.0);
        for (int j = 0; j < kPatternAngles; ++j) {
            EXPECT_EQ(pattern[j].level, Decibels(AcousticSum(design, 3000.0, pattern[j].angle, r).sum))
                << layout << " " << j;
        }
    }
}

// Every request gives the same values for the curves it shares with another.
TEST(SweepTest, ARequestChangesWhichCurvesNotTheirValues) {
    const Design design = DefaultDesign();
    const Analysis a = DefaultAnalysis();
    const CurveSweep all = SweepCurves(design, GridSweep(a, kEveryCurve));
    const CurveSweep onAxis = SweepCurves(design, GridSweep(a, kOnAxisGraphs));
    const CurveSweep offAxis = SweepCurves(design, GridSweep(a, kOffAxisGraph));
    for (const CurveInfo& info : kCurveTable) {
        const CurveSweep& part = info.listeningAngle >= 0 ? offAxis : onAxis;
        const CurveSweep& other = info.listeningAngle >= 0 ? onAxis : offAxis;
        EXPECT_EQ(Values(part[info.curve].level), Values(all[info.curve].level)) << info.name;
        EXPECT_TRUE(other[info.curve].level.empty() && other[info.curve].phase.empty()) << info.name;
        // The graphs ask for no phase but the sum's.
        if (info.graph == CurveGraph::kPhase) {
            EXPECT_EQ(Values(part[info.curve].phase), Values(all[info.curve].phase));
        } else {
            EXPECT_TRUE(part[info.curve].phase.empty()) << info.name;
        }
    }
    // The acoustic sum alone, as a batch's figures ask for it.
    const CurveSweep sum = SweepCurves(design, GridSweep(a, kListenerSumLevels));
    for (const CurveInfo& info : kCurveTable) {
        if (info.curve == Curve::kListenerSum) {
            EXPECT_EQ(Values(sum[info.curve].level), Values(all[info.curve].level));
        } else {
            EXPECT_TRUE(sum[info.curve].level.empty()) << info.name;
        }
        EXPECT_TRUE(sum[info.curve].phase.empty()) << info.name;
    }
}

TEST(PatternTest, DefaultFrequencyIsTheCrossoverFrequency) {
    Design design = DefaultDesign();
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(design), 3000.0);
    design.threeWay = false;
    EXPECT_DOUBLE_EQ(PatternDefaultFrequency(design), 2500.0);
}

}  // namespace
}  // namespace orvane
