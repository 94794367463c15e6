#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "network/circuit.h"
#include "network/ladder_synthesis.h"
#include "network/nodal_analysis.h"
#include "network/zobel.h"

namespace orvane::network {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

SectionFunction FirstOrderLowPass(double gain, double corner) {
    return {gain, {{{1.0, 1.0}, 1, corner, false}}};
}

// A gain below 1 is an L-pad that shows the ladder the driver's impedance:
// gain 1/2 into 8 ohm is 4 ohm in series and 8 ohm across the driver, and
// the ladder keeps the inductor of the unpadded section.
TEST(SectionSynthesis, GainBelowOneIsAnLPadAtTheDriverImpedance) {
    const SectionNetwork network = SynthesiseSection(FirstOrderLowPass(0.5, 1000.0), 8.0);
    ASSERT_TRUE(network.realisable) << network.reason;
    ASSERT_EQ(network.ladder.size(), 1u);
    EXPECT_NEAR(network.ladder[0].value, 8.0 / (kTwoPi * 1000.0), 1e-15);
    ASSERT_EQ(network.pad.size(), 2u);
    EXPECT_EQ(network.pad[0].placement, Placement::kSeries);
    EXPECT_NEAR(network.pad[0].value, 4.0, 1e-12);
    EXPECT_EQ(network.pad[1].placement, Placement::kShunt);
    EXPECT_NEAR(network.pad[1].value, 8.0, 1e-12);
    EXPECT_NEAR(std::abs(NetworkResponse(network, 1.0)), 0.5, 1e-6);
}

TEST(SectionSynthesis, NegativeGainIsConnectedReversed) {
    const SectionNetwork network = SynthesiseSection(FirstOrderLowPass(-1.0, 1000.0), 8.0);
    ASSERT_TRUE(network.realisable) << network.reason;
    EXPECT_TRUE(network.reversed);
    EXPECT_TRUE(network.pad.empty());
    EXPECT_NEAR(NetworkResponse(network, 1.0).real(), -1.0, 1e-6);
}

struct Refusal {
    const char* what;
    SectionFunction section;
    double load;
    const char* reasonPart;
};

// Sections the method cannot build say why and draw nothing.
TEST(SectionSynthesis, UnrealisableSectionsGiveTheReasonAndNoParts) {
    const Refusal refusals[] = {
        {"gain above 1", FirstOrderLowPass(2.0, 1000.0), 8.0, "above the 1 a passive ladder"},
        {"right half-plane pole", {1.0, {{{1.0, -0.5, 1.0}, 2, 1000.0, false}}}, 8.0, "not Hurwitz"},
        // s^3 + s^2 + 4 s + 8: positive coefficients, yet two roots at
        // +0.25 +- 2.3j; the continued fraction meets a negative element.
        {"positive but not Hurwitz", {1.0, {{{1.0, 1.0, 4.0, 8.0}, 3, 500.0, false}}}, 8.0,
         "negative element"},
        {"zero corner", FirstOrderLowPass(1.0, 0.0), 8.0, "corner frequency"},
        {"zero load", FirstOrderLowPass(1.0, 1000.0), 0.0, "impedance"},
        {"not a number", {1.0, {{{1.0, NAN}, 1, 1000.0, true}}}, 8.0, "not finite"},
    };
    for (const Refusal& r : refusals) {
        const SectionNetwork network = SynthesiseSection(r.section, r.load);
        EXPECT_FALSE(network.realisable) << r.what;
        EXPECT_TRUE(network.ladder.empty() && network.pad.empty()) << r.what;
        EXPECT_NE(network.reason.find(r.reasonPart), std::string::npos)
            << r.what << ": " << network.reason;
    }
}

// The Zobel across Re + s Le makes the pair a resistance Re: fed through
// 1 ohm, the driver node stays at Re / (1 + Re) at every frequency.
TEST(Zobel, MakesTheVoiceCoilResistive) {
    const double re = 6.2;
    const double le = 0.6e-3;
    const Zobel z = ZobelFor(re, le);
    EXPECT_DOUBLE_EQ(z.resistance, re);
    EXPECT_DOUBLE_EQ(z.capacitance, le / (re * re));
    Circuit c;
    const int node = c.AddNode("driver");
    const int coil = c.AddNode("coil");
    const int zobel = c.AddNode("zobel");
    c.branches = {{Part::kResistor, kSourceNode, node, 1.0},
                  {Part::kResistor, node, coil, re},
                  {Part::kInductor, coil, kGround, le},
                  {Part::kResistor, node, zobel, z.resistance},
                  {Part::kCapacitor, zobel, kGround, z.capacitance}};
    for (double f : {10.0, 1000.0, 20000.0, 1e6}) {
        const auto v = NodeVoltages(c, f)[static_cast<std::size_t>(node)];
        EXPECT_NEAR(std::abs(v - re / (1.0 + re)), 0.0, 1e-12) << f;
    }
    EXPECT_EQ(ZobelFor(0.0, le).capacitance, 0.0);
}

}  // namespace
}  // namespace orvane::network
