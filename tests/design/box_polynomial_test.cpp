#include "design/box_polynomial.h"

#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace orvane {
namespace {

DriverData VentedWoofer(double qts, double ql, double fs, double fb, double vas, double vb) {
    return {.vented = Enclosure::kVented, .q = qts, .ql = ql, .fs = fs, .fb = fb, .vas = vas,
            .vb = vb};
}

// The lossless fourth-order Butterworth vented alignment: tuned to fs
// (h = 1), alpha = sqrt 2 and Qts = 1 / 2.6131 give the Butterworth
// polynomial s^4 + 2.6131 s^3 + 3.4142 s^2 + 2.6131 s + 1, normalised to fs.
TEST(DeriveWoofer, VentedButterworthAlignmentGivesTheButterworthPolynomial) {
    const double b1 = std::sqrt(4.0 + 2.0 * std::numbers::sqrt2);  // 2.6131
    // QL of 1e15: no box losses.
    DriverData d = VentedWoofer(1.0 / b1, 1e15, 40.0, 40.0, std::numbers::sqrt2 * 2.0, 2.0);
    std::array<double, 5> poly{};
    DeriveWoofer(d, poly);
    EXPECT_EQ(d.boxOrder, 4);
    EXPECT_DOUBLE_EQ(d.tuningRatio, 1.0);
    EXPECT_DOUBLE_EQ(d.compliance, std::numbers::sqrt2);
    EXPECT_DOUBLE_EQ(d.resonance, 40.0);
    const std::array<double, 5> butterworth{1, b1, 2 + std::numbers::sqrt2, b1, 1};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(poly[k], butterworth[k], 1e-12) << k;
}

// A vented box tuned an octave above fs is normalised to fs * sqrt 2.
TEST(DeriveWoofer, VentedBoxIsNormalisedToTheGeometricMeanOfFsAndFb) {
    DriverData d = VentedWoofer(0.4, 7.0, 30.0, 60.0, 3.0, 1.5);
    std::array<double, 5> poly{};
    DeriveWoofer(d, poly);
    EXPECT_DOUBLE_EQ(d.tuningRatio, 2.0);
    EXPECT_DOUBLE_EQ(d.compliance, 2.0);
    EXPECT_DOUBLE_EQ(d.resonance, 30.0 * std::numbers::sqrt2);
}

// A closed woofer's box is second order, s^2 + s / Qtc + 1 at its in-box
// resonance, which also stands for fs and Fb; a woofer whose enclosure is
// neither (an entry the form keeps to show again) derives nothing, and a
// midrange or tweeter is always closed.
TEST(DeriveWoofer, ClosedBoxesAreSecondOrderAtTheirResonance) {
    DriverData closed;
    closed.vented = Enclosure::kClosed;
    closed.q = 0.5;
    closed.resonance = 55.0;
    std::array<double, 5> poly{9, 9, 9, 9, 9};
    DeriveWoofer(closed, poly);
    EXPECT_EQ(closed.boxOrder, 2);
    EXPECT_EQ(poly, (std::array<double, 5>{1, 2, 1, 9, 9}));
    EXPECT_EQ(closed.fs, 55.0);
    EXPECT_EQ(closed.fb, 55.0);
    EXPECT_EQ(closed.tuningRatio, 1.0);

    DriverData neither;
    neither.vented = static_cast<Enclosure>(255);
    neither.boxOrder = 4;
    std::array<double, 5> untouched{9, 9, 9, 9, 9};
    DeriveWoofer(neither, untouched);
    EXPECT_EQ(neither.boxOrder, 4);
    EXPECT_EQ(untouched, (std::array<double, 5>{9, 9, 9, 9, 9}));

    DriverData tweeter;
    tweeter.vented = Enclosure::kVented;
    tweeter.q = 1.0 / std::numbers::sqrt2;
    std::array<double, 3> small{};
    DeriveSmallDriver(tweeter, small);
    EXPECT_EQ(tweeter.vented, Enclosure::kClosed);
    EXPECT_DOUBLE_EQ(small[1], std::numbers::sqrt2);
}

}  // namespace
}  // namespace orvane
