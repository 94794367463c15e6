#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "network/driver_impedance.h"
#include "network/parts_list.h"
#include "ngspice_run.h"

namespace orvane::network {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::string Value(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return text;
}

// A driver fed by 1 A: the voltage at its terminal is its impedance. The
// elements are written from the textbook relations of the motional
// impedance to fs, Qes and Qms (Res = Re Qms / Qes, Cmes = Qes / (ws Re),
// Lces = Re / (ws Qes)), and for the vented box the box's compliance, the
// port's mass and the losses from alpha, Fb and QL as a series branch.
struct Textbook {
    double re, le, fs, qes, qms;
    double alpha = 0.0, fb = 0.0, ql = 0.0;  // alpha 0: no box branch

    std::string Netlist() const {
        const double ws = kTwoPi * fs;
        const double lces = re / (ws * qes);
        std::string text = "* driver\nI1 0 t DC 0 AC 1\n";
        text += "Re t a " + Value(re) + "\n";
        text += "Le a m " + Value(le) + "\n";
        text += "Res m 0 " + Value(re * qms / qes) + "\n";
        text += "Lces m 0 " + Value(lces) + "\n";
        text += "Cmes m 0 " + Value(qes / (ws * re)) + "\n";
        if (alpha > 0.0) {
            const double wb = kTwoPi * fb;
            const double lceb = lces / alpha;
            text += "Lceb m p1 " + Value(lceb) + "\n";
            text += "Rel p1 p2 " + Value(wb * lceb / ql) + "\n";
            text += "Cmep p2 0 " + Value(1.0 / (wb * wb * lceb)) + "\n";
        }
        text += ".ac oct 48 10 20k\n.print ac vm(t) vp(t)\n.end\n";
        return text;
    }
};

DriverCircuit CircuitOf(const Textbook& t) {
    const ElectricalData data{t.re, t.le, t.qes, t.qms};
    if (t.alpha > 0.0) return VentedBoxCircuit(data, t.fs, {t.fb, t.alpha, t.ql});
    return FreeAirCircuit(data, t.fs);
}

// Each equivalent circuit against ngspice's AC analysis of the same
// circuit, at every point of its grid.
TEST(DriverImpedance, EachCircuitIsWhatNgspiceMakesOfIt) {
    const Textbook cases[] = {
        {6.2, 0.45e-3, 38.0, 0.42, 3.9},             // a woofer in free air
        {3.4, 0.05e-3, 700.0, 1.1, 2.5},             // a tweeter
        {5.6, 0.8e-3, 42.0, 0.5, 4.5},               // in-box values: a closed box
        {6.0, 0.6e-3, 23.0, 0.42, 3.5, 2.4, 30.0, 7.0},  // the built-in vented woofer's box
    };
    for (const Textbook& t : cases) {
        const SpiceRun run = RunNgspice(t.Netlist(), "orvane-driver");
        ASSERT_TRUE(run.parsed) << run.output;
        const DriverCircuit c = CircuitOf(t);
        for (std::size_t i = 0; i < run.frequencies.size(); ++i) {
            const double f = run.frequencies[i];
            const std::complex<double> z = CircuitImpedance(c, f);
            EXPECT_NEAR(std::abs(z), run.columns.at("vm(t)")[i], 0.01) << t.fs << " " << f;
            EXPECT_NEAR(std::arg(z) * 180.0 / std::numbers::pi,
                        run.columns.at("vp(t)")[i] * 180.0 / std::numbers::pi, 0.1)
                << t.fs << " " << f;
        }
    }
    // The closed box is the free-air circuit at the in-box resonance.
    const ElectricalData inBox{5.6, 0.8e-3, 0.5, 4.5};
    EXPECT_EQ(CircuitImpedance(ClosedBoxCircuit(inBox, 42.0), 100.0),
              CircuitImpedance(FreeAirCircuit(inBox, 42.0), 100.0));
}

// |Z| near f found on a fine grid: the peak (or dip) between lo and hi.
double Extreme(const DriverCircuit& c, double lo, double hi, bool peak) {
    double best = lo, bestOhm = std::abs(CircuitImpedance(c, lo));
    for (double f = lo; f <= hi; f *= 1.0001) {
        const double ohm = std::abs(CircuitImpedance(c, f));
        if (peak ? ohm > bestOhm : ohm < bestOhm) {
            best = f;
            bestOhm = ohm;
        }
    }
    return best;
}

// Where the textbooks put the peaks. Free air without Le: the peak at fs is
// Re + Res, and Qms and Qes come back from the curve as a measurement
// finds them (f1, f2 where |Z| = sqrt(Re Zmax): Qms = fs sqrt(r0) / (f2 -
// f1), Qes = Qms / (r0 - 1)). Vented: two peaks with fL fH = fs Fb and
// fL^2 + fH^2 = (1 + alpha) fs^2 + Fb^2 (lossless), the dip between them at
// Fb.
TEST(DriverImpedance, PeaksAreWhereTheTextbooksPutThem) {
    const double re = 6.0, fs = 40.0, qes = 0.4, qms = 4.0;
    const DriverCircuit c = FreeAirCircuit({re, 0.0, qes, qms}, fs);
    const double peak = Extreme(c, 20.0, 80.0, true);
    EXPECT_NEAR(peak, fs, 0.01);
    const double zmax = std::abs(CircuitImpedance(c, fs));
    EXPECT_NEAR(zmax, re + re * qms / qes, 1e-9);
    const double r0 = zmax / re;
    const double target = std::sqrt(re * zmax);
    auto crossing = [&](double lo, double hi) {
        for (int k = 0; k < 200; ++k) {
            const double mid = std::sqrt(lo * hi);
            const bool above = std::abs(CircuitImpedance(c, mid)) > target;
            (above == (std::abs(CircuitImpedance(c, lo)) > target) ? lo : hi) = mid;
        }
        return lo;
    };
    const double f1 = crossing(10.0, fs), f2 = crossing(fs, 200.0);
    const double measuredQms = fs * std::sqrt(r0) / (f2 - f1);
    EXPECT_NEAR(measuredQms, qms, 1e-6);
    EXPECT_NEAR(measuredQms / (r0 - 1.0), qes, 1e-6);

    const double alpha = 2.0, fb = 35.0;
    const DriverCircuit v = VentedBoxCircuit({re, 0.0, qes, 1e6}, fs, {fb, alpha, 1e6});
    const double fL = Extreme(v, 10.0, fb, true);
    const double fH = Extreme(v, fb, 200.0, true);
    EXPECT_NEAR(fL * fH, fs * fb, 0.01 * fs * fb);
    EXPECT_NEAR(fL * fL + fH * fH, (1.0 + alpha) * fs * fs + fb * fb, 0.01 * fs * fs);
    EXPECT_NEAR(Extreme(v, fL, fH, false), fb, 0.01 * fb);
}

}  // namespace
}  // namespace orvane::network
