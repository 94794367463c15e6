#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/analysis.h"
#include "sim/direction_sweep.h"
#include "sim/horizontal_plane.h"
#include "sim/radiation.h"
#include "sim/sphere_direction.h"
#include "sim/spin_curves.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

using std::numbers::pi;

// The directivity index of a rigid piston in an infinite baffle, which
// radiates into the half space in front of it, in closed form; a pattern
// that radiates behind as in front spreads the same power over twice the
// solid angle, 3.01 dB less.
double ClosedFormIndex(double ka) {
    return 10.0 * std::log10(ka * ka / (1.0 - std::cyl_bessel_j(1.0, 2.0 * ka) / ka)) -
           10.0 * std::log10(2.0);
}

// The model's piston directivity at angle t off the axis, for k rho = ka.
constexpr double kRadius = 0.1;  // feet
double Directivity(double ka, double t) {
    const double f = ka * kSpeedOfSound / (2.0 * pi * kRadius);
    double d = 0.0;
    PistonDirectivity(t, f, kRadius, d);
    return d;
}

// On-axis power over the mean power over the sphere, by Simpson's rule in
// the angle off the axis (the pattern is round the axis, front and rear
// alike).
double IntegratedIndex(double ka) {
    constexpr int kSteps = 20000;
    const double h = pi / kSteps;
    double sum = 0.0;
    for (int j = 0; j <= kSteps; ++j) {
        const double t = j * h;
        const double weight = (j == 0 || j == kSteps) ? 1.0 : (j % 2 == 1 ? 4.0 : 2.0);
        sum += weight * std::pow(Directivity(ka, t), 2) * std::sin(t);
    }
    const double meanPower = sum * h / 3.0 / 2.0;
    return -10.0 * std::log10(meanPower);
}

// The same pattern in the set's 70 directions: on-axis level minus sound
// power.
double SeventyDirectionIndex(double ka) {
    const double f[] = {1000.0};
    DirectionLevels levels(f, kSpinDirectionCount);
    for (int k = 0; k < kSpinDirectionCount; ++k) {
        const double t = AngleFromAxis(kSpinDirections[static_cast<std::size_t>(k)]) * pi / 180.0;
        levels.RowToWrite(k)[0] = 20.0 * std::log10(std::fabs(Directivity(ka, t)));
    }
    const SpinSet set = SpinFromDirections(levels);
    return set[SpinCurve::kOnAxis][0] - set[SpinCurve::kSoundPower][0];
}

// The 70 directions and their weights stand for the sphere only so far: for
// this pattern they give the index up to 0.0003, 0.033 and 0.147 dB low at
// ka = 0.1, 1 and 2 (worked out apart from this code with the same weights).
TEST(PistonIndex, ClosedFormFromTheSphereAndFromTheSeventyDirections) {
    struct Case {
        double ka, closedForm, seventyError;
    };
    for (const Case& c : {Case{0.1, 0.007, 0.001}, Case{1.0, 0.723, 0.04}, Case{2.0, 2.869, 0.16}}) {
        EXPECT_NEAR(ClosedFormIndex(c.ka), c.closedForm, 0.0005) << c.ka;
        EXPECT_NEAR(IntegratedIndex(c.ka), ClosedFormIndex(c.ka), 0.01) << c.ka;
        const double seventy = SeventyDirectionIndex(c.ka);
        EXPECT_LE(seventy, ClosedFormIndex(c.ka) + 1e-6) << c.ka;
        EXPECT_NEAR(seventy, ClosedFormIndex(c.ka), c.seventyError) << c.ka;
    }
}

// Both drivers at the reference point and pistons of no size: the sum is the
// same in every direction, so every curve is the on-axis one and both
// indices are 0.
TEST(SpinSet, PointSourceGivesEqualCurvesAndZeroIndices) {
    Design design = DefaultDesign();
    design.threeWay = false;
    design.geometry.wooferOffset = design.geometry.tweeterOffset = 0.0;
    design.geometry.wooferHeight = 0.0;
    design.drivers.woofer.pistonRadius = design.drivers.tweeter.pistonRadius = 1e-9;
    const Analysis a = DefaultAnalysis();
    const SpinSet set = SweepSpin(design, a.grid);
    for (std::size_t i = 0; i < a.grid.size(); ++i) {
        const double onAxis = set[SpinCurve::kOnAxis][i];
        for (const SpinCurveInfo& info : kSpinCurveTable) {
            const double expected = info.index ? 0.0 : onAxis;
            EXPECT_NEAR(set[info.curve][i], expected, 1e-9) << info.name << " at " << a.grid[i];
        }
    }
}

// With the Circular boundary the vertical orbit is the listening angles' own
// arc: at the off-axis graph's four angles it gives that graph's curves.
TEST(DirectionSweep, VerticalPlaneIsTheOffAxisGraphOnTheCircularBoundary) {
    for (bool threeWay : {false, true}) {
        for (bool dAppolito : {false, true}) {
            Design design = DefaultDesign();
            design.threeWay = threeWay;
            design.dAppolito = dAppolito;
            design.circularBoundary = true;
            const Analysis a = DefaultAnalysis();
            const CurveSweep graph = SweepCurves(design, GridSweep(a, kOffAxisGraph));
            std::vector<ListeningDirection> directions;
            for (double angle : a.offAxisAngles) directions.push_back(SphereDirection(0.0, angle));
            const DirectionLevels levels = SweepDirections(design, a.grid, directions);
            const Curve curves[] = {Curve::kOffAxis1, Curve::kOffAxis2, Curve::kOffAxis3,
                                    Curve::kOffAxis4};
            for (int k = 0; k < 4; ++k) {
                const auto expected = graph[curves[k]].level;
                const auto actual = levels.Row(k);
                ASSERT_EQ(actual.size(), expected.size());
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_EQ(actual[i], expected[i]) << threeWay << dAppolito << " angle " << k
                                                      << " at " << a.grid[i];
                }
            }
        }
    }
}

// One frequency over many directions (the directions as the kernels'
// points) and many frequencies over each direction give the same bits.
TEST(DirectionSweep, DirectionsAsPointsGiveTheSweepsBits) {
    for (bool dAppolito : {false, true}) {
        Design design = DefaultDesign();
        design.dAppolito = dAppolito;
        const auto directions = SpinListeningDirections();
        const double f[] = {150.0, 2999.0, 17000.0};
        const DirectionLevels swept = SweepDirections(design, f, directions);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::vector<double> at = LevelsAtFrequency(design, f[i], directions);
            for (int k = 0; k < kSpinDirectionCount; ++k) {
                ASSERT_EQ(at[static_cast<std::size_t>(k)], swept.Row(k)[i]) << dAppolito << " " << k;
            }
        }
    }
}

// 0 degrees is the same direction in both planes, whatever the boundary.
TEST(HorizontalPolar, ZeroDegreesIsTheVerticalPolarsZero) {
    for (bool circular : {false, true}) {
        Design design = DefaultDesign();
        design.circularBoundary = circular;
        for (double f : {200.0, 3000.0, 12000.0}) {
            const PatternLevels vertical = PatternSweepLevels(design, f);
            const double zero[] = {0.0};
            EXPECT_NEAR(HorizontalPolarLevels(design, f, zero)[0],
                        vertical[kPatternAngles / 2].level, 1e-9)
                << circular << " " << f;
        }
    }
}

// A driver is seen behind the baffle as in front, at the same distance from
// its axis: with the acoustic centres on the baffle, the level at 180 - h
// degrees is the level at h, finite all the way round, and the two sides
// are alike.
TEST(HorizontalPolar, RadiatesBehindAsInFront) {
    Design design = DefaultDesign();
    design.geometry.wooferOffset = design.geometry.midrangeOffset =
        design.geometry.tweeterOffset = 0.0;
    const std::vector<double> degrees = FullCircleDegrees(37);
    ASSERT_EQ(degrees[18], 0.0);
    ASSERT_EQ(degrees.front(), -180.0);
    ASSERT_EQ(degrees.back(), 180.0);
    for (double f : {500.0, 3000.0, 15000.0}) {
        const std::vector<double> levels = HorizontalPolarLevels(design, f, degrees);
        for (std::size_t k = 0; k < degrees.size(); ++k) {
            EXPECT_TRUE(std::isfinite(levels[k]) && levels[k] > -200.0) << degrees[k];
            EXPECT_NEAR(levels[k], levels[degrees.size() - 1 - k], 1e-9) << degrees[k];
            // Angle h (0 to 180) has index 18 + h / 10, and 180 - h has 54 - k.
            if (k >= 18) {
                EXPECT_NEAR(levels[k], levels[54 - k], 1e-9) << degrees[k];
            }
        }
    }
}

}  // namespace
}  // namespace orvane
