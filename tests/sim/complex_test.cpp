#include "numeric/complex.h"

#include <cmath>

#include "model/system_parameters.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(ComplexArithmetic, AddMultiplyScale) {
    const Complex i{0, 1};
    const Complex square = ComplexMul(i, i);
    EXPECT_EQ(square.re, -1.0);
    EXPECT_EQ(square.im, 0.0);
    const Complex p = ComplexMul(MakeComplex(1, 2), MakeComplex(3, -4));
    EXPECT_EQ(p.re, 11.0);
    EXPECT_EQ(p.im, 2.0);
    const Complex s = ComplexAdd(MakeComplex(1, 2), ComplexScale(-2.0, MakeComplex(0.5, 3)));
    EXPECT_EQ(s.re, 0.0);
    EXPECT_EQ(s.im, -4.0);
}

struct PolarCase {
    Complex z;
    double magnitude, phase;
};

TEST(ComplexPolar, MagnitudeAndPhaseInEveryQuadrantAndOnTheAxes) {
    const PolarCase cases[] = {
        {{0, 0}, 0, 0},
        {{-1, 0}, 1, kPi},
        {{-1, -0.0}, 1, kPi},  // a negated real value keeps the phase pi
        {{0, 1}, 1, kPi / 2},
        {{0, -2}, 2, -kPi / 2},
        {{1, 1}, std::sqrt(2.0), kPi / 4},
        {{-1, -1}, std::sqrt(2.0), -3 * kPi / 4},
        {{1, 0}, 1, 0},
        {{-3, 4}, 5, std::atan2(4.0, -3.0)},
        {{1e200, 1e200}, std::sqrt(2.0) * 1e200, kPi / 4},  // no component squared alone
    };
    for (const PolarCase& c : cases) {
        const PolarForm p = ComplexPolar(c.z);
        EXPECT_DOUBLE_EQ(p.magnitude, c.magnitude) << c.z.re << " " << c.z.im;
        EXPECT_DOUBLE_EQ(p.phase, c.phase) << c.z.re << " " << c.z.im;
        EXPECT_EQ(ComplexPhase(c.z), p.phase);
    }
}

TEST(Sign, ZeroNegativePositive) {
    EXPECT_EQ(Sign(0.0), 0.0);
    EXPECT_EQ(Sign(-3.5), -1.0);
    EXPECT_EQ(Sign(1e-300), 1.0);
}

TEST(Power, SquaringPathForWholeExponentsGeneralPathOtherwise) {
    EXPECT_EQ(Power(3, 0), 1.0);
    EXPECT_EQ(Power(0, 0), 1.0);
    EXPECT_EQ(Power(2, 10), 1024.0);
    EXPECT_EQ(Power(-2, 3), -8.0);
    EXPECT_EQ(Power(2, 11), 2048.0);
    EXPECT_EQ(Power(4, 0.5), 2.0);
    EXPECT_EQ(Power(2, -1), 0.5);
    EXPECT_DOUBLE_EQ(Power(2000, 1.0 / 64), 1.1261042400104027);
    // The squaring path multiplies in its own order: 7 is b * b^2 * b^4.
    const double x = 1.1261042400104027;
    const double b2 = x * x;
    EXPECT_EQ(Power(x, 7), (x * b2) * (b2 * b2));
}

TEST(Power, BuildsTheAnalysisGrid) {
    SystemParameters sp;
    SetDefaultDesign(sp);
    EXPECT_DOUBLE_EQ(sp.gridRatio, 1.1261042400104027);
    EXPECT_EQ(10.0 * Power(sp.gridRatio, 0), 10.0);
    EXPECT_NEAR(10.0 * Power(sp.gridRatio, 32), 10.0 * std::sqrt(2000.0), 1e-9);
    EXPECT_NEAR(10.0 * Power(sp.gridRatio, 64), 20000.0, 1e-8);
}

}  // namespace
}  // namespace orvane
