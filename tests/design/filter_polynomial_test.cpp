#include "design/filter_polynomial.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct RollOffCase {
    std::uint16_t ripple;
    std::uint16_t order;
    FilterPolynomial expected;
};

// The coefficients to the four places the design tables give.
TEST(RollOffPolynomial, MatchesTheCoefficientTable) {
    const RollOffCase cases[] = {
        {0, 1, {1, 1, 0, 0, 0}},
        {1, 1, {1, 1, 0, 0, 0}},
        {3, 1, {1, 1, 0, 0, 0}},
        {0, 2, {1, 1.4142, 1, 0, 0}},
        {0, 3, {1, 2.0000, 2.0000, 1, 0}},
        {0, 4, {1, 2.6131, 3.4142, 2.6131, 1}},
        {1, 2, {1, 1.0454, 1, 0, 0}},
        {1, 3, {1, 1.3209, 1.9503, 1, 0}},
        {1, 4, {1, 1.3148, 2.7694, 1.9520, 1}},
        {3, 2, {1, 0.7653, 1, 0, 0}},
        {3, 3, {1, 0.9747, 2.2894, 1, 0}},
        {3, 4, {1, 0.8958, 2.7791, 1.4822, 1}},
    };
    for (const RollOffCase& c : cases) {
        FilterPolynomial poly{9, 9, 9, 9, 9};
        RollOffPolynomial(c.order, c.ripple, poly);
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(poly[k], c.expected[k], 5e-5)
                << "ripple " << c.ripple << " order " << c.order << " index " << k;
        }
    }
}

TEST(RollOffPolynomial, SecondOrderButterworthIsTheStoredDefault) {
    FilterPolynomial poly{};
    RollOffPolynomial(2, 0, poly);
    EXPECT_NEAR(poly[1], 1.41421356237, 1e-11);
    EXPECT_EQ(poly[2], 1.0);
}

TEST(RollOffPolynomial, OrderOutsideOneToFourLeavesPolyUnchanged) {
    for (std::uint16_t order : {0, 5}) {
        FilterPolynomial poly{1, 7, 8, 9, 10};
        RollOffPolynomial(order, 0, poly);
        EXPECT_EQ(poly, (FilterPolynomial{1, 7, 8, 9, 10}));
    }
}

// The orders and ripples the forms and the design files take are the ones
// the table above has: orders 1 to 4, ripples 0, 1 and 3 dB.
TEST(RollOffPolynomial, AcceptsTheOrdersAndRipplesOfItsTable) {
    for (std::uint16_t order = 0; order <= 5; ++order) {
        EXPECT_EQ(RollOffOrderAccepted(order), order >= 1 && order <= 4) << order;
    }
    for (std::uint16_t ripple = 0; ripple <= 4; ++ripple) {
        EXPECT_EQ(RollOffRippleAccepted(ripple), ripple == 0 || ripple == 1 || ripple == 3)
            << ripple;
    }
}

struct ResponseCase {
    std::uint16_t n;
    FilterPolynomial poly;
    double x;
    double re, im;
};

TEST(AllPoleResponse, EvaluatesOneOverDOfJx) {
    const double r2 = std::sqrt(2.0);
    const ResponseCase cases[] = {
        {1, {1, 1, 0, 0, 0}, 1.0, 0.5, -0.5},
        {2, {1, r2, 1, 0, 0}, 1.0, 0.0, -1 / r2},
        {2, {1, r2, 1, 0, 0}, -1.0, 0.0, 1 / r2},  // high-pass value at the corner
        {4, {1, 2.6131, 3.4142, 2.6131, 1}, 0.0, 1.0, 0.0},
        {3, {1, 2, 2, 1, 0}, 0.0, 1.0, 0.0},
        {0, {1, 5, 5, 5, 5}, 3.0, 1.0, 0.0},  // degree 0: nothing to evaluate
        // poly[0] is taken as 1 whatever it holds; entries above n are not read.
        {1, {42, 1, 77, 77, 77}, 1.0, 0.5, -0.5},
        {2, {-3, r2, 1, 9, 9}, 1.0, 0.0, -1 / r2},
    };
    for (const ResponseCase& c : cases) {
        const Complex h = AllPoleResponse(c.n, c.poly, c.x);
        EXPECT_NEAR(h.re, c.re, 1e-12) << "n " << c.n << " x " << c.x;
        EXPECT_NEAR(h.im, c.im, 1e-12) << "n " << c.n << " x " << c.x;
    }
}

TEST(AllPoleResponse, MatchesDirectEvaluationOfAQuartic) {
    // D(s) = s^4 + 2s^3 + 3s^2 + 4s + 1 at s = 0.7j:
    // re = 0.7^4 - 3*0.49 + 1, im = -2*0.343 + 4*0.7.
    const Complex h = AllPoleResponse(4, {1, 2, 3, 4, 1}, 0.7);
    const double p = 0.2401 - 1.47 + 1.0;
    const double q = -0.686 + 2.8;
    const double d = p * p + q * q;
    EXPECT_NEAR(h.re, p / d, 1e-12);
    EXPECT_NEAR(h.im, -q / d, 1e-12);
}

TEST(ReversePolynomial, ReversesInPlaceAndLeavesHigherEntries) {
    FilterPolynomial poly{1, 2, 3, 4, 5};
    ReversePolynomial(3, poly, poly);
    EXPECT_EQ(poly, (FilterPolynomial{4, 3, 2, 1, 5}));
}

TEST(BandPassResponse, IsHighPassAtFLowTimesLowPassAtFHigh) {
    const FilterPolynomial high{1, 1.5, 1, 0, 0};
    const FilterPolynomial low{1, 2, 2, 1, 0};
    const double f = 300.0, fLow = 100.0, fHigh = 1000.0;
    Complex result{};
    BandPassResponse(high, 2, f, fLow, fHigh, low, 3, result);
    const Complex expected =
        ComplexMul(AllPoleResponse(2, high, -fLow / f), AllPoleResponse(3, low, f / fHigh));
    EXPECT_DOUBLE_EQ(result.re, expected.re);
    EXPECT_DOUBLE_EQ(result.im, expected.im);
}

}  // namespace
}  // namespace orvane
