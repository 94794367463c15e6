// Key scripts that once left a form asking the same question for ever: each
// leaves a question refused (or a value another design left unacceptable),
// and the 50 Escapes after it must lead back to the bar and end the run.
// Escape on the repeated question keeps the value from before the question,
// or the nearest one the form takes; the record shows which.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "design/three_way_design.h"
#include "soak/soak_harness.h"

namespace orvane::soak {
namespace {

// The design the three-way form ran must be the one its stored type, order,
// polarities and frequencies give.
void ExpectThreeWayDesignOf(const Design& design) {
    const Crossover& crossover = design.crossover;
    Crossover again = crossover;
    ASSERT_EQ(DesignThreeWayCrossover(again), ThreeWayDesignResult::kDesigned);
    for (int k = 0; k <= crossover.order; ++k) {
        EXPECT_DOUBLE_EQ(crossover.polynomialA[k], again.polynomialA[k]) << "polynomialA " << k;
        EXPECT_DOUBLE_EQ(crossover.polynomialB[k], again.polynomialB[k]) << "polynomialB " << k;
    }
    EXPECT_DOUBLE_EQ(crossover.threeWayBandGain, again.threeWayBandGain);
    EXPECT_DOUBLE_EQ(crossover.threeWayGainRatio, again.threeWayGainRatio);
    EXPECT_DOUBLE_EQ(crossover.threeWayParallelGain, again.threeWayParallelGain);
}

struct EscapeCase {
    const char* name;
    std::string keys;  // then 50 Escapes
    std::function<void(const Design&)> check;
};

// Typed into an empty-looking three-way high-frequency field " 3000.0".
constexpr const char* kHigh250 = "<Home> <Space> <Space> 2 5 0 0 <Enter>";

std::vector<EscapeCase> Cases() {
    return {
        {"ThreeWayType4", "w <Enter> 4 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.threeWayType,
                       ThreeWayType::kParallel);  // parallel, as before the question
             EXPECT_EQ(design.crossover.order, 4);
             ExpectThreeWayDesignOf(design);
         }},
        {"TwoWayType5", "W w <Enter> <Enter> <Enter> 5 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.twoWayType, TwoWayType::kAllPass);
             EXPECT_EQ(design.crossover.order, 4);
             EXPECT_NEAR(design.crossover.polynomialA[1], 2.0 * std::sqrt(2.0), 1e-12);
             EXPECT_EQ(design.crossover.polynomialA[2], 4.0);
         }},
        // All-pass order 1, then the compromise type, which has no order 1:
        // Escape keeps the nearest order it has.
        {"AllPassOrder1ShownToCompromise",
         "w w <Enter> <Enter> <Enter> <Enter> 1 <Enter> <Enter> w w <Enter> <Enter> <Enter> 2 "
         "<Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.twoWayType, TwoWayType::kCompromise);
             EXPECT_EQ(design.crossover.order, 2);
             EXPECT_EQ(design.crossover.polynomialA[1], 2.0);  // peak 0 dB
             EXPECT_EQ(design.crossover.twoWayHighPolarity, -1.0);
         }},
        {"CompromisePeakAbove3", "w w <Enter> <Enter> <Enter> 2 <Enter> <Enter> 3 5 0 0 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.twoWayDipPeak, 0.0);
             EXPECT_NEAR(design.crossover.polynomialA[1], 2.0 * std::sqrt(2.0), 1e-12);
         }},
        {"VentedWooferQts0", "d w <Enter> <Home> 0 0 0 0 0 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.drivers.woofer.q, 0.375);
             EXPECT_TRUE(std::isfinite(design.drivers.wooferBoxPoly[1]));
         }},
        {"VentedWooferResonance0", "d w <Enter> <Enter> <Home> 0 0 0 0 0 0 0 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.drivers.woofer.fs, 23.0);
             EXPECT_NEAR(design.drivers.woofer.tuningRatio, 30.0 / 23.0, 1e-12);
         }},
        {"TweeterRipple2", "d t <Enter> <Enter> <Enter> <Enter> <Enter> 2 <Enter>",
         [](const Design& design) { EXPECT_EQ(design.drivers.tweeter.rollOffRipple, 0); }},
        {"ThreeWayLowFrequency0", "w r <Enter> <Enter> <Home> 0 0 0 0 0 0 0 <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.threeWayLowFrequency, 200.0);
             EXPECT_EQ(design.crossover.threeWayHighFrequency, 3000.0);
             ExpectThreeWayDesignOf(design);
         }},
        // 200 and 250 Hz suit the approximate type; exact order 3 needs a
        // spread of at least 3, so Escape raises the high frequency to 600.0.
        {"ApproxPairShownToExactOrder3",
         std::string("w r 2 <Enter> <Enter> <Enter> ") + kHigh250 +
             " w r 1 <Enter> 3 <Enter> <Enter> <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.crossover.threeWayType, ThreeWayType::kExact);
             EXPECT_EQ(design.crossover.order, 3);
             EXPECT_EQ(design.crossover.threeWayLowFrequency, 200.0);
             EXPECT_EQ(design.crossover.threeWayHighFrequency, 600.0);
             ExpectThreeWayDesignOf(design);
         }},
        // A listening distance of 1 ft, then a midrange 12 in behind the
        // baffle: the listener would be level with it, so Escape keeps the
        // nearest distance further out.
        {"ListenerLevelWithTheMidrange",
         "e e <Enter> <Enter> <Enter> <Home> 0 1 0 0 0 <Enter> <Enter> <Enter> "
         "e e <Enter> <Home> - 1 2 0 0 0 <Enter> <Enter>",
         [](const Design& design) {
             EXPECT_EQ(design.geometry.midrangeOffset, -1.0);
             EXPECT_EQ(design.geometry.listenerDistance, 1.001);
         }},
    };
}

TEST(EscapeLeadsOut, RefusedQuestionsGiveWayToEscapes) {
    for (const EscapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> tokens = {c.keys};
        const SoakOutcome out = RunSoak("vga", tokens, false);
        EXPECT_FALSE(out.finding.Found()) << out.finding.what;
        EXPECT_EQ(out.result.status, 0) << out.result.message;
        c.check(out.lastOnBar);
    }
}

}  // namespace
}  // namespace orvane::soak
