// A measured response as the sweeps read it: between the points straight in
// log frequency, beyond them along the end slopes; its phase the file's or
// the minimum phase; and a delay added to a measured phase found again.
#include "measurement/measured_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace orvane::measurement {
namespace {

constexpr double kPi = std::numbers::pi;

// A second-order high-pass at 80 Hz times a second-order low-pass at 3 kHz
// (Q 0.707), delayed by `delay` seconds, as a measurement file holds it: 300
// points from 20 Hz to 20 kHz, dB and degrees wrapped to +-180.
MeasuredPoints KnownSystem(double delay) {
    MeasuredPoints p;
    for (int i = 0; i < 300; ++i) {
        const double f = 20.0 * std::pow(1000.0, i / 299.0);
        auto section = [f](double corner, bool high) {
            const std::complex<double> s(0.0, f / corner);
            return (high ? s * s : 1.0) / (s * s + s / 0.7071067811865476 + 1.0);
        };
        const std::complex<double> h = section(80.0, true) * section(3000.0, false) *
                                       std::polar(1.0, -2.0 * kPi * f * delay);
        p.frequency.push_back(f);
        p.value.push_back(20.0 * std::log10(std::abs(h)) + 90.0);
        p.phase.push_back(std::arg(h) * 180.0 / kPi);
    }
    return p;
}

TEST(ResponseCurve, IsStraightInLogFrequencyAndFollowsTheEndSlopesBeyond) {
    MeasuredPoints p;
    for (int i = 0; i < 9; ++i) {
        p.frequency.push_back(100.0 * std::pow(2.0, i / 2.0));  // 100 Hz to 1.6 kHz
        p.value.push_back(80.0 + 6.0 * i / 2.0);                // +6 dB an octave
        p.phase.push_back(170.0 + 20.0 * i);                    // wraps past 180
    }
    const LogCurve c = ResponseCurve(p, false, -1.5);
    const CurvePoint atPoint = Interpolate(c, p.frequency[3]);
    EXPECT_NEAR(atPoint.level, p.value[3] - 1.5, 1e-12);
    EXPECT_NEAR(atPoint.phase, (170.0 + 60.0) * kPi / 180.0, 1e-12);
    // Halfway between two points in log frequency, halfway between their values.
    const CurvePoint between = Interpolate(c, std::sqrt(p.frequency[3] * p.frequency[4]));
    EXPECT_NEAR(between.level, (p.value[3] + p.value[4]) / 2.0 - 1.5, 1e-12);
    EXPECT_NEAR(between.phase, 240.0 * kPi / 180.0, 1e-12);
    // An octave below and above: 6 dB less and more, 40 degrees less and more.
    EXPECT_NEAR(Interpolate(c, 50.0).level, 80.0 - 6.0 - 1.5, 1e-9);
    EXPECT_NEAR(Interpolate(c, 50.0).phase, (170.0 - 40.0) * kPi / 180.0, 1e-9);
    EXPECT_NEAR(Interpolate(c, 3200.0).level, 80.0 + 24.0 + 6.0 - 1.5, 1e-9);
    EXPECT_NEAR(Interpolate(c, 3200.0).phase, (170.0 + 160.0 + 40.0) * kPi / 180.0, 1e-9);
}

TEST(ResponseCurve, MinimumPhaseOfTheKnownSystemIsItsPhase) {
    const MeasuredPoints measured = KnownSystem(0.0);
    const LogCurve c = ResponseCurve(measured, true);
    // The system's phase stays within +-180 degrees, so the file's is its own.
    for (std::size_t i = 0; i < measured.Size(); ++i) {
        const double f = measured.frequency[i];
        if (f < 50.0 || f > 10000.0) continue;
        EXPECT_NEAR(Interpolate(c, f).phase, measured.phase[i] * kPi / 180.0, 1.0 * kPi / 180.0) << f;
    }
    // Far beyond the ends the phase is held near its asymptotes: +180 and
    // -180 degrees for the two second-order skirts.
    EXPECT_NEAR(Interpolate(c, 0.01).phase, kPi, 0.2);
    EXPECT_NEAR(Interpolate(c, 1e7).phase, -kPi, 0.2);
}

TEST(ExcessDelay, FindsADelayAddedToAMeasuredPhase) {
    EXPECT_NEAR(ExcessDelay(KnownSystem(0.0)), 0.0, 1e-6);
    for (double delay : {50e-6, 250e-6, -100e-6}) {
        EXPECT_NEAR(ExcessDelay(KnownSystem(delay)), delay, 1e-6) << delay;
    }
}

}  // namespace
}  // namespace orvane::measurement
