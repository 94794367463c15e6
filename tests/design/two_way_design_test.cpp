#include "design/two_way_design.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using std::numbers::sqrt2;

// D(s) of a designed polynomial of degree n, highest power first.
std::complex<double> D(const FilterPolynomial& p, int n, std::complex<double> s) {
    std::complex<double> sum = 0;
    for (int k = 0; k <= n; ++k) sum += p[static_cast<std::size_t>(k)] * std::pow(s, n - k);
    return sum;
}

// The acoustic sum of the two sections at normalised frequency w: the
// low-pass 1/D(s) and the high-pass 1/D(1/s), which is s^n/D(s) since
// every two-way polynomial reads the same in both directions;
// the high-pass signed by its polarity.
double SumLevelDb(const FilterPolynomial& p, int n, double polarity, double w) {
    const std::complex<double> s{0, w};
    const std::complex<double> sum = (1.0 + polarity * std::pow(s, n)) / D(p, n, s);
    return 20 * std::log10(std::abs(sum));
}

// `type` as the form numbers the types, less 1.
FilterPolynomial Designed(std::uint8_t type, std::uint16_t order, double dipPeak) {
    FilterPolynomial poly{9, 9, 9, 9, 9};
    DesignTwoWayCrossover(static_cast<TwoWayType>(type), order, dipPeak, poly);
    return poly;
}

// The all-pass polynomials are the products of their factors: (1+s)^2,
// (1+s)(1+s+s^2), (1+sqrt2 s+s^2)^2. Entries above the order keep what
// was there (9).
TEST(DesignTwoWayCrossover, AllPassPolynomialsAreTheirFactorsMultipliedOut) {
    EXPECT_EQ(Designed(0, 1, 0), (FilterPolynomial{1, 1, 9, 9, 9}));
    EXPECT_EQ(Designed(0, 2, 0), (FilterPolynomial{1, 2, 1, 9, 9}));
    EXPECT_EQ(Designed(0, 3, 0), (FilterPolynomial{1, 2, 2, 1, 9}));
    const FilterPolynomial lr4 = Designed(0, 4, 0);
    const FilterPolynomial expected{1, 2 * sqrt2, 4, 2 * sqrt2, 1};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(lr4[k], expected[k], 1e-15) << k;
}

// With the polarity the form gives each order (inverted for the second,
// upright for the fourth, either for the odd orders) the all-pass sections
// add up to 0 dB at every frequency.
TEST(DesignTwoWayCrossover, AllPassSectionsSumFlat) {
    struct Case {
        std::uint16_t order;
        double polarity;
    };
    for (const Case c : {Case{1, +1}, Case{2, -1}, Case{3, +1}, Case{3, -1}, Case{4, +1}}) {
        const FilterPolynomial p = Designed(0, c.order, 0);
        for (double w : {0.01, 0.3, 1.0, 1.7, 50.0}) {
            EXPECT_NEAR(SumLevelDb(p, c.order, c.polarity, w), 0.0, 1e-12)
                << "order " << c.order << " at " << w;
        }
    }
}

// What the compromise parameter means: a peak of d dB (orders 2 and 4) or
// a dip of d dB (order 3) in the sum at the crossover frequency.
TEST(DesignTwoWayCrossover, CompromisePeakOrDipIsTheSumAtTheCrossover) {
    struct Case {
        std::uint16_t order;
        double polarity;
        double sign;  // +1 peak, -1 dip
    };
    for (const Case c : {Case{2, -1, +1}, Case{3, +1, -1}, Case{3, -1, -1}, Case{4, +1, +1}}) {
        for (double d : {0.0, 0.5, 1.75, 3.0}) {
            const FilterPolynomial p = Designed(1, c.order, d);
            EXPECT_NEAR(SumLevelDb(p, c.order, c.polarity, 1.0), c.sign * d, 1e-12)
                << "order " << c.order << " " << d << " dB";
            EXPECT_EQ(p[0], 1.0);
            EXPECT_EQ(p[c.order], 1.0);
        }
    }
    // No peak or dip is the all-pass design.
    for (std::uint16_t order : {2, 3, 4}) {
        const FilterPolynomial compromise = Designed(1, order, 0.0);
        const FilterPolynomial allPass = Designed(0, order, 0.0);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(compromise[k], allPass[k], 1e-15) << order;
    }
}

// A 3 dB peak comes within 0.12 % of the Butterworth polynomials
// s^2 + 1.4142 s + 1 and s^4 + 2.6131 s^3 + 3.4142 s^2 + 2.6131 s + 1.
TEST(DesignTwoWayCrossover, ThreeDbPeakComesCloseToButterworth) {
    const FilterPolynomial p2 = Designed(1, 2, 3.0);
    const FilterPolynomial p4 = Designed(1, 4, 3.0);
    EXPECT_NEAR(p2[1], 1.4159, 5e-5);
    EXPECT_NEAR(p4[1], 2.6138, 5e-5);
    EXPECT_NEAR(p4[2], 3.4159, 5e-5);
    EXPECT_NEAR(p4[3], 2.6138, 5e-5);
    EXPECT_NEAR(p2[1] / sqrt2, 1.0, 1.2e-3);
    EXPECT_NEAR(p4[2] / (2 + sqrt2), 1.0, 1.2e-3);
}

TEST(DesignTwoWayCrossover, OrderAboveFourLeavesThePolynomial) {
    FilterPolynomial poly{1, 2, 3, 4, 5};
    DesignTwoWayCrossover(TwoWayType::kAllPass, 5, 0.0, poly);
    EXPECT_EQ(poly, (FilterPolynomial{1, 2, 3, 4, 5}));
}

// The sign the even orders fix is the one that sums: the other sums to a
// null at the crossover frequency, (1 - 1) / D(j).
TEST(FixedHighPolarity, TheEvenOrdersSumOnlyWithTheirFixedSign) {
    for (std::uint16_t order : {2, 4}) {
        const FilterPolynomial p = Designed(0, order, 0);
        const std::optional<double> fixed = FixedHighPolarity(order);
        ASSERT_TRUE(fixed.has_value()) << order;
        EXPECT_NEAR(SumLevelDb(p, order, *fixed, 1.0), 0.0, 1e-12) << order;
        EXPECT_LT(SumLevelDb(p, order, -*fixed, 1.0), -200.0) << order;
    }
    EXPECT_FALSE(FixedHighPolarity(1).has_value());
    EXPECT_FALSE(FixedHighPolarity(3).has_value());
}

// What the form derives from its answers: the fixed sign of an even order
// (an odd order keeps the one asked) and the type's polynomial.
TEST(DeriveTwoWayCrossover, SetsTheEvenOrdersSignAndThePolynomial) {
    struct Case {
        std::uint16_t order;
        double asked, kept;
    };
    for (const Case c : {Case{1, -1, -1}, Case{2, 1, -1}, Case{3, -1, -1}, Case{4, -1, 1}}) {
        Crossover xo = DefaultDesign().crossover;
        xo.twoWayType = TwoWayType::kAllPass;
        xo.order = c.order;
        xo.twoWayHighPolarity = c.asked;
        xo.polynomialA = {9, 9, 9, 9, 9};
        DeriveTwoWayCrossover(xo);
        EXPECT_EQ(xo.twoWayHighPolarity, c.kept) << c.order;
        EXPECT_EQ(xo.polynomialA, Designed(0, c.order, 0)) << c.order;
    }
}

// The all-pass type takes orders 1 to 4, the compromise type 2 to 4 (a
// first-order pair has no peak or dip to choose).
TEST(TwoWayOrderAccepted, EachTypeTakesItsOrders) {
    for (std::uint16_t order = 0; order <= 5; ++order) {
        EXPECT_EQ(TwoWayOrderAccepted(TwoWayType::kAllPass, order), order >= 1 && order <= 4)
            << order;
        EXPECT_EQ(TwoWayOrderAccepted(TwoWayType::kCompromise, order), order >= 2 && order <= 4)
            << order;
    }
    for (double db : {-0.1, 0.0, 1.5, 3.0, 3.1}) {
        EXPECT_EQ(DipPeakAccepted(db), db >= 0.0 && db <= 3.0) << db;
    }
}

}  // namespace
}  // namespace orvane
