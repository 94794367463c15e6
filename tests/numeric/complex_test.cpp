#include "numeric/complex.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using std::numbers::pi;

// Zero when default-made: sums start from Complex{}.
static_assert(Complex{}.re == 0.0 && Complex{}.im == 0.0);

// The arithmetic is constexpr, so its hand-worked values are checked by the
// compiler: j * j = -1, (1 + 2j)(3 - 4j) = 3 - 4j + 6j + 8 = 11 + 2j, and
// (1 + 2j) - 2 (0.5 + 3j) = -4j.
constexpr bool Equal(Complex a, Complex b) { return a.re == b.re && a.im == b.im; }
static_assert(Equal(ComplexMul({0, 1}, {0, 1}), {-1, 0}));
static_assert(Equal(ComplexMul(MakeComplex(1, 2), MakeComplex(3, -4)), {11, 2}));
static_assert(Equal(ComplexMul({3, -4}, {1, 2}), {11, 2}));
static_assert(Equal(ComplexAdd(MakeComplex(1, 2), ComplexScale(-2.0, MakeComplex(0.5, 3))),
                    {0, -4}));
static_assert(Equal(ComplexScale(0.5, {3, -1}), {1.5, -0.5}));

struct PolarCase {
    Complex z;
    double magnitude, phase;
};

TEST(ComplexPolar, MagnitudeAndPhaseInEveryQuadrantAndOnTheAxes) {
    const PolarCase cases[] = {
        {{0, 0}, 0, 0},
        {{-1, 0}, 1, pi},
        {{-1, -0.0}, 1, pi},  // a negated real value keeps the phase pi
        {{0, 1}, 1, pi / 2},
        {{0, -2}, 2, -pi / 2},
        {{1, 1}, std::numbers::sqrt2, pi / 4},
        {{-1, -1}, std::numbers::sqrt2, -3 * pi / 4},
        {{1, 0}, 1, 0},
        {{-3, 4}, 5, pi - std::atan(4.0 / 3.0)},
        {{1e200, 1e200}, std::numbers::sqrt2 * 1e200, pi / 4},  // no component squared alone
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

TEST(Power, WholeAndFractionalExponents) {
    EXPECT_EQ(Power(3, 0), 1.0);
    EXPECT_EQ(Power(0, 0), 1.0);
    EXPECT_EQ(Power(2, 10), 1024.0);
    EXPECT_EQ(Power(-2, 3), -8.0);
    EXPECT_EQ(Power(1.5, 4), 5.0625);
    EXPECT_EQ(Power(0.5, 10), 1.0 / 1024);
    EXPECT_EQ(Power(2, 11), 2048.0);
    EXPECT_EQ(Power(4, 0.5), 2.0);
    EXPECT_EQ(Power(2, -1), 0.5);
    EXPECT_DOUBLE_EQ(Power(2000, 1.0 / 64), 1.1261042400104027);
    // Whole exponents agree with the library's power to a few units in the
    // last place, whatever order the products are taken in.
    for (double x : {1.1261042400104027, 0.7, -1.3}) {
        for (int n = 0; n <= 12; ++n) {
            const double expected = std::pow(x, n);
            EXPECT_NEAR(Power(x, n), expected, 4e-16 * n * std::fabs(expected)) << x << "^" << n;
        }
    }
}

// The analysis grid: 65 frequencies from 10 Hz in 64 equal ratios to 20 kHz,
// the middle one at 10 * sqrt(2000).
TEST(Power, BuildsTheAnalysisGrid) {
    const double ratio = Power(2000, 1.0 / 64);
    EXPECT_EQ(10.0 * Power(ratio, 0), 10.0);
    EXPECT_NEAR(10.0 * Power(ratio, 32), 10.0 * std::sqrt(2000.0), 1e-9);
    EXPECT_NEAR(10.0 * Power(ratio, 64), 20000.0, 1e-8);
}

}  // namespace
}  // namespace orvane
