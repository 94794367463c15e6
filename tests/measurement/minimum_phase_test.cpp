// Minimum phase from levels alone, against systems whose phase is known in
// closed form.
#include "measurement/minimum_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "measurement/log_curve.h"

namespace orvane::measurement {
namespace {

constexpr double kPi = std::numbers::pi;

// The series stops below 1e-13, far below what moves a phase.
TEST(LegendreChi2, MatchesItsKnownValues) {
    EXPECT_DOUBLE_EQ(LegendreChi2(1.0), kPi * kPi / 8.0);
    EXPECT_DOUBLE_EQ(LegendreChi2(0.0), 0.0);
    // chi2(sqrt 2 - 1) = pi^2/16 - ln^2(sqrt 2 + 1)/4, where the series and
    // Landen's identity meet.
    const double r = std::numbers::sqrt2 - 1.0;
    const double known = kPi * kPi / 16.0 - std::pow(std::log(std::numbers::sqrt2 + 1.0), 2) / 4.0;
    EXPECT_NEAR(LegendreChi2(r), known, 1e-13);
    EXPECT_NEAR(LegendreChi2(std::nextafter(r, 1.0)), known, 1e-13);
    EXPECT_NEAR(LegendreChi2(1e-3), 1e-3 + 1e-9 / 9.0, 1e-13);
    // chi2(x) = (Li2(x) - Li2(-x))/2 and Li2(1/2) = pi^2/12 - ln^2(2)/2; by
    // the series of Li2(-1/2) summed here independently.
    double li2MinusHalf = 0.0;
    for (int k = 1; k < 80; ++k) li2MinusHalf += std::pow(-0.5, k) / (double(k) * k);
    const double li2Half = kPi * kPi / 12.0 - std::pow(std::numbers::ln2, 2) / 2.0;
    EXPECT_NEAR(LegendreChi2(0.5), (li2Half - li2MinusHalf) / 2.0, 1e-13);
}

std::vector<double> LogSpaced(double from, double to, int n) {
    std::vector<double> u(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) u[i] = std::log(from) + i * (std::log(to) - std::log(from)) / (n - 1);
    return u;
}

// A second-order section at `corner` (Q 0.707), high-pass or low-pass.
std::complex<double> SecondOrder(double f, double corner, bool highPass) {
    const std::complex<double> s(0.0, f / corner);
    const std::complex<double> d = s * s + s / 0.7071067811865476 + 1.0;
    return (highPass ? s * s : 1.0) / d;
}

TEST(MinimumPhase, GivesBackTheKnownSystemsPhaseWithinOneDegree) {
    // A second-order high-pass at 80 Hz times a second-order low-pass at
    // 3 kHz: 300 levels from 20 Hz to 20 kHz, and nothing else of it.
    const std::vector<double> u = LogSpaced(20.0, 20000.0, 300);
    std::vector<double> db, truth;
    for (double x : u) {
        const std::complex<double> h =
            SecondOrder(std::exp(x), 80.0, true) * SecondOrder(std::exp(x), 3000.0, false);
        db.push_back(20.0 * std::log10(std::abs(h)));
        truth.push_back(std::arg(h));
    }
    const std::vector<double> phase = MinimumPhase(u, db, EndOctaveSlope(u, db, true),
                                                   EndOctaveSlope(u, db, false), u);
    double worst = 0.0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const double f = std::exp(u[i]);
        if (f < 50.0 || f > 10000.0) continue;
        worst = std::max(worst, std::abs(phase[i] - truth[i]) * 180.0 / kPi);
    }
    EXPECT_LT(worst, 1.0);
}

TEST(MinimumPhase, StraightLevelsGiveTheirSlopesPhase) {
    // A first-order low-pass at 1 kHz: -atan(f/fc); and a constant slope of
    // a second-order high-pass's skirt (40 dB a decade) everywhere: +180
    // degrees.
    const std::vector<double> u = LogSpaced(1.0, 1e6, 1200);
    std::vector<double> db;
    for (double x : u) db.push_back(-10.0 * std::log10(1.0 + std::exp(2.0 * x) / 1e6));
    const std::vector<double> targets = {std::log(100.0), std::log(1000.0), std::log(5000.0)};
    const std::vector<double> phase = MinimumPhase(u, db, 0.0, -20.0 / std::numbers::ln10, targets);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_NEAR(phase[i], -std::atan(std::exp(targets[i]) / 1000.0), 2e-4);
    }
    const double twelve = 40.0 / std::numbers::ln10;  // dB per neper
    const std::vector<double> flat = {0.0, 1.0, 2.0};
    const std::vector<double> rising = {0.0, twelve, 2.0 * twelve};
    EXPECT_NEAR(MinimumPhase(flat, rising, twelve, twelve, {0.5, 7.0})[1], kPi, 1e-12);
}

}  // namespace
}  // namespace orvane::measurement
