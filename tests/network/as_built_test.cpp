#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "model/analysis.h"
#include "model/design.h"
#include "network/as_built.h"
#include "network/design_sections.h"
#include "network/driver_impedance.h"
#include "network/epdr.h"
#include "network/measured_impedance.h"
#include "network/notch.h"
#include "network/parts_list.h"
#include "network/zobel.h"
#include "sim/sweeps.h"

namespace orvane::network {
namespace {

using Value = std::complex<double>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<double> Grid(int perOctave) {
    std::vector<double> f;
    for (int k = 0;; ++k) {
        const double v = 10.0 * std::exp2(static_cast<double>(k) / perOctave);
        if (v > 20000.0) break;
        f.push_back(v);
    }
    return f;
}

std::vector<BuiltWay> ExactWays(const PartsList& list) {
    std::vector<BuiltWay> ways;
    for (const SectionParts& s : list.sections) ways.push_back({s.exact, {}});
    return ways;
}

double Db(Value v) { return 20.0 * std::log10(std::abs(v)); }

// Into resistors of the nominal value, the network as built gives the
// designed crossover: its sum equals the one the graphs draw.
TEST(AsBuilt, IntoNominalResistorsTheSumIsTheDesignedSum) {
    for (bool threeWay : {true, false}) {
        Design design = DefaultDesign();
        design.threeWay = threeWay;
        const PartsList list = MakePartsList(DesignSections(design), {8.0, 6.0, 4.0});
        const Analysis analysis = DefaultAnalysis();
        const std::vector<double> f(analysis.grid.begin(), analysis.grid.end());
        std::vector<std::vector<Value>> loads;
        for (const SectionParts& s : list.sections) loads.emplace_back(f.size(), s.exact.load);
        const std::vector<BuiltWay> ways = ExactWays(list);
        const AsBuiltResponse built = AsBuilt(ways, {}, f, loads);
        const CurveSweep designed = SweepCurves(design, GridSweep(analysis, kOnAxisGraphs));
        for (std::size_t i = 0; i < f.size(); ++i) {
            EXPECT_NEAR(Db(built.sum[i]), designed[Curve::kCrossoverSum].level[i], 1e-9)
                << threeWay << " " << f[i];
        }
    }
}

// Hand-worked: one series coil of 2 mH with 0.5 ohm a mH into 8 ohm is
// 8 / (9 + j w 0.002), and the amplifier sees 9 + j w 0.002; a series
// capacitor of 10 uF with 0.3 ohm ESR is 8 / (8.3 + 1 / (j w C)). Two ways
// in parallel show the amplifier the parallel of their inputs.
TEST(AsBuilt, LossesAndTheAmplifiersLoadAreAsWorkedByHand) {
    SectionNetwork coil;
    coil.realisable = true;
    coil.ladder = {{Part::kInductor, Placement::kSeries, 2e-3}};
    SectionNetwork cap = coil;
    cap.ladder = {{Part::kCapacitor, Placement::kSeries, 10e-6}};
    cap.reversed = true;
    const std::vector<double> f{50.0, 1000.0, 7000.0};
    const std::vector<std::vector<Value>> loads(2, std::vector<Value>(3, 8.0));
    const std::vector<BuiltWay> ways{{coil, {}}, {cap, {}}};
    const AsBuiltResponse r = AsBuilt(ways, {0.5, 0.3}, f, loads);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const Value jw(0.0, kTwoPi * f[i]);
        const Value zCoil = 9.0 + jw * 2e-3;
        const Value zCap = 8.3 + 1.0 / (jw * 10e-6);
        EXPECT_LT(std::abs(r.ways[0][i] - 8.0 / zCoil), 1e-12);
        EXPECT_LT(std::abs(r.ways[1][i] + 8.0 / zCap), 1e-12) << "reversed: the negative";
        EXPECT_LT(std::abs(r.sum[i] - (8.0 / zCoil - 8.0 / zCap)), 1e-12);
        EXPECT_LT(std::abs(r.input[i] - zCoil * zCap / (zCoil + zCap)), 1e-9);
    }
}

// A Zobel across Re + Le leaves Re; a notch across Re + the motional
// resonance leaves Re; both within 0.1 % at every point.
TEST(Compensation, ZobelAndNotchLeaveRe) {
    const double re = 6.2, le = 0.7e-3;
    const Zobel z = ZobelFor(re, le);
    const SeriesBranch zobel{z.resistance, 0.0, z.capacitance};
    const DriverCircuit motional = FreeAirCircuit({re, 0.0, 0.45, 4.2}, 36.0);
    const Notch n = NotchFor(motional);
    const SeriesBranch notch{n.resistance, n.inductance, n.capacitance};
    for (double f : Grid(48)) {
        const Value coil = re + Value(0.0, kTwoPi * f * le);
        const Value zobeled = WithAcross(coil, {&zobel, 1}, {}, f);
        EXPECT_NEAR(std::abs(zobeled), re, re * 1e-3) << f;
        EXPECT_NEAR(std::arg(zobeled), 0.0, 1e-3) << f;
        const Value notched = WithAcross(CircuitImpedance(motional, f), {&notch, 1}, {}, f);
        EXPECT_NEAR(std::abs(notched), re, re * 1e-3) << f;
    }
    // The notch is tuned to the resonance.
    EXPECT_NEAR(1.0 / (kTwoPi * std::sqrt(n.inductance * n.capacitance)), 36.0, 1e-9);
}

// Closed form against the dissipation of a class-B stage found by search:
// the peak over drive level and time of (V - v) i in the conducting device,
// against V^2 / (4 R) for a resistor R.
double BruteForceEpdr(double ohm, double degrees) {
    const double phi = degrees * std::numbers::pi / 180.0;
    const double v = 1.0;
    double worst = 0.0;
    for (int a = 1; a <= 1000; ++a) {
        const double amplitude = v * a / 1000.0;
        for (int k = 0; k < 1800; ++k) {
            const double t = kTwoPi * k / 1800.0;
            const double out = amplitude * std::sin(t);
            const double i = amplitude / ohm * std::sin(t - phi);
            worst = std::max(worst, (i > 0.0 ? v - out : -v - out) * i);
        }
    }
    return v * v / (4.0 * worst);
}

TEST(Epdr, ClosedFormIsTheWorstDissipation) {
    struct Case {
        double ohm, degrees, epdr;
    };
    for (const Case c : {Case{8.0, 0.0, 8.000}, Case{5.0, 45.0, 1.768}, Case{5.0, -45.0, 1.768},
                         Case{4.0, -60.0, 1.112}, Case{6.0, 20.0, 0.0}, Case{3.0, 85.0, 0.0}}) {
        const double epdr = Epdr(std::polar(c.ohm, c.degrees * std::numbers::pi / 180.0));
        if (c.epdr > 0.0) {
            EXPECT_NEAR(epdr, c.epdr, 0.0005) << c.ohm << " " << c.degrees;
        }
        EXPECT_NEAR(epdr, BruteForceEpdr(c.ohm, c.degrees), 1e-3 * c.ohm) << c.ohm << " " << c.degrees;
    }
}

// A ZMA sampled from a driver's circuit at 48 points an octave loads the
// network as the circuit does: the same driver voltages within 0.01 dB,
// also between its points and past its ends.
TEST(AsBuilt, ASampledImpedanceLoadsTheNetworkAsItsCircuit) {
    const Design design = DefaultDesign();
    const PartsList list = MakePartsList(DesignSections(design), {8.0, 8.0, 8.0});
    const DriverCircuit circuits[] = {
        VentedBoxCircuit({6.3, 0.9e-3, 0.42, 3.8}, 23.0, {30.0, 2.4, 7.0}),
        FreeAirCircuit({6.0, 0.3e-3, 0.6, 3.0}, 110.0),
        FreeAirCircuit({5.8, 0.04e-3, 1.2, 2.0}, 900.0)};
    std::vector<MeasuredImpedance> zma;
    for (const DriverCircuit& c : circuits) {
        std::vector<ImpedancePoint> points;
        for (double f : Grid(48)) {
            const Value z = CircuitImpedance(c, f);
            points.push_back({f, std::abs(z), std::arg(z) * 180.0 / std::numbers::pi});
        }
        zma.emplace_back(points);
    }
    // Between the ZMA's points and up to 20 kHz.
    std::vector<double> f;
    for (double v = 11.0; v <= 20000.0; v *= 1.0137) f.push_back(v);
    std::vector<std::vector<Value>> fromCircuit(3), fromFile(3);
    for (std::size_t w = 0; w < 3; ++w) {
        for (double v : f) {
            fromCircuit[w].push_back(CircuitImpedance(circuits[w], v));
            fromFile[w].push_back(zma[w].At(v));
        }
    }
    const std::vector<BuiltWay> ways = ExactWays(list);
    const AsBuiltResponse a = AsBuilt(ways, {}, f, fromCircuit);
    const AsBuiltResponse b = AsBuilt(ways, {}, f, fromFile);
    for (std::size_t w = 0; w < 3; ++w) {
        for (std::size_t i = 0; i < f.size(); ++i) {
            EXPECT_NEAR(Db(a.ways[w][i]), Db(b.ways[w][i]), 0.01) << w << " " << f[i];
        }
    }
}

// Past its ends a measured impedance follows the slope of its end octave.
TEST(MeasuredImpedanceTest, OutsideItsPointsItFollowsTheEndOctavesSlope) {
    std::vector<ImpedancePoint> points;
    for (double f = 40.0; f <= 10000.0; f *= 2.0) points.push_back({f, 0.01 * f, 30.0});
    const MeasuredImpedance z(points);
    EXPECT_NEAR(z.SlopeAbove(), 20.0 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(std::abs(z.At(20480.0)), 0.01 * 20480.0, 1e-6);
    EXPECT_NEAR(std::abs(z.At(20.0)), 0.2, 1e-9);
    EXPECT_NEAR(std::arg(z.At(15.0)) * 180.0 / std::numbers::pi, 30.0, 1e-9);
    EXPECT_NE(CoverageNote(z, "impedance_file").find("covers 40 Hz to 5120 Hz"), std::string::npos)
        << CoverageNote(z, "impedance_file");
}

}  // namespace
}  // namespace orvane::network
