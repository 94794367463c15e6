#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "network/circuit.h"
#include "network/nodal_analysis.h"

namespace orvane::network {
namespace {

using std::complex;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Circuits worked by hand, including one that is not a ladder (a bridge),
// since the solver is what every network here is checked with.
TEST(NodalAnalysis, AgreesWithHandWorkedCircuits) {
    {
        // RC low-pass: 1 / (1 + j w R C), at its corner 1 / (1 + j).
        Circuit c;
        const int out = c.AddNode("out");
        c.branches = {{Part::kResistor, kSourceNode, out, 1000.0},
                      {Part::kCapacitor, out, kGround, 1e-6}};
        const double corner = 1.0 / (kTwoPi * 1000.0 * 1e-6);
        EXPECT_LT(std::abs(NodeVoltages(c, corner)[out] - 1.0 / complex<double>(1.0, 1.0)), 1e-12);
    }
    {
        // Series L, then C || R: at w = 1/sqrt(LC) with R = sqrt(L/C) the
        // output is -j (the textbook second-order Butterworth at its corner
        // has 1/sqrt2 magnitude with R = sqrt(L/(2C)): -j/sqrt2).
        const double l = 2.0e-3, cap = 10e-6;
        const double r = std::sqrt(l / (2.0 * cap));
        Circuit c;
        const int out = c.AddNode("out");
        c.branches = {{Part::kInductor, kSourceNode, out, l},
                      {Part::kCapacitor, out, kGround, cap},
                      {Part::kResistor, out, kGround, r}};
        const double f = 1.0 / (kTwoPi * std::sqrt(l * cap));
        EXPECT_LT(std::abs(NodeVoltages(c, f)[out] - complex<double>(0.0, -1.0 / std::sqrt(2.0))),
                  1e-12);
    }
    {
        // Bridge of 1, 2 (left) and 3, 4 ohm (right) with 5 ohm across the
        // middle. The node equations 1.7 a - 0.2 b = 1 and
        // -0.2 a + (47/60) b = 1/3 give a = 102/155, b = 92/155.
        Circuit c;
        const int a = c.AddNode("a");
        const int b = c.AddNode("b");
        c.branches = {{Part::kResistor, kSourceNode, a, 1.0}, {Part::kResistor, a, kGround, 2.0},
                      {Part::kResistor, kSourceNode, b, 3.0}, {Part::kResistor, b, kGround, 4.0},
                      {Part::kResistor, a, b, 5.0}};
        const auto v = NodeVoltages(c, 1000.0);
        EXPECT_NEAR(v[a].real(), 102.0 / 155.0, 1e-14);
        EXPECT_NEAR(v[b].real(), 92.0 / 155.0, 1e-14);
        EXPECT_EQ(v[kSourceNode], 1.0);
        EXPECT_EQ(v[kGround], 0.0);
    }
}

}  // namespace
}  // namespace orvane::network
