#include "forms/three_way_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "design/three_way_design.h"
#include "form_harness.h"
#include "model/design.h"

namespace orvane {
namespace {

using test::ExpectFormScreen;
using test::FieldKeys;
using test::FormRun;
using test::PromptLine;
using test::RunForm;

struct ThreeWay {
    Design design = DefaultDesign();
    FormRun Run(std::string_view script) {
        return RunForm(script, [this](Machine& m, WindowHandle w) {
            ThreeWayCrossoverForm(m, w, design.crossover);
        });
    }
};

std::string Frequency(int hz) {
    std::string text = std::to_string(hz) + ".0";
    return FieldKeys(std::string(7 - text.size(), ' ') + text);
}

constexpr const char* kSpreadMessage = "Choose a larger spread";

TEST(ThreeWayForm, AcceptingTheDefaultsReproducesTheBuiltInDesign) {
    ThreeWay t;
    const FormRun run = t.Run("<Enter*4>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    const FilterPolynomial expected{1, 2.81904289086, 3.991151529635, 2.82529698603, 1};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(t.design.crossover.polynomialA[k], expected[k], 1e-9) << k;
    EXPECT_NEAR(t.design.crossover.threeWayParallelGain, 0.9999921301247, 1e-10);
    EXPECT_EQ(t.design.crossover.threeWayType, ThreeWayType::kParallel);
    EXPECT_EQ(t.design.crossover.order, 4);
    EXPECT_FALSE(run.machine->Windows().IsShown(run.work));
}

TEST(ThreeWayForm, InvalidTypeClearsTheWindowAndAsksAgain) {
    ThreeWay t;
    FormRun run = t.Run("4 <Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Cursor().row, 2);
    EXPECT_EQ(run.Text(54, 2, 1), "4");
    run = t.Run("4 <Enter> 2 <Enter> <Enter*3>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(t.design.crossover.threeWayType, ThreeWayType::kApproximate);
}

// An order outside 1 to 4 brings the order question back, showing the entry,
// and nothing below it is asked until a valid order.
TEST(ThreeWayForm, InvalidOrderIsAskedAgain) {
    for (const char* order : {"0", "5"}) {
        SCOPED_TRACE(order);
        ThreeWay t;
        const std::string refused = std::string("1 <Enter> ") + order + " <Enter>";
        FormRun run = t.Run(refused);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Cursor().row, 3);
        EXPECT_EQ(run.Text(54, 3, 1), order);
        EXPECT_EQ(run.Text(1, 4, 78), std::string(78, ' ')) << run.Dump();

        ThreeWay t2;
        run = t2.Run(refused + " 2 <Enter> <Enter*2>");
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(t2.design.crossover.order, 2);
    }
}

TEST(ThreeWayForm, EvenOrdersAskNoPolarity) {
    for (const char* order : {"2", "4"}) {
        SCOPED_TRACE(order);
        ThreeWay t;
        const FormRun run = t.Run(std::string("1 <Enter> ") + order + " <Enter>");
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Cursor().row, 6);
        EXPECT_EQ(run.Text(1, 4, 78), std::string(78, ' '));
        EXPECT_EQ(run.Text(1, 5, 78), std::string(78, ' '));
        EXPECT_EQ(run.Text(2, 6, 23), "Low crossover frequency");

        // The stored polarities are left as they were.
        ThreeWay k;
        k.design.crossover.threeWayStage1Polarity = -1.0;
        k.design.crossover.threeWayStage2Polarity = 1.0;
        k.design.crossover.threeWayBandPolarity = -1.0;
        const FormRun done = k.Run(std::string("1 <Enter> ") + order + " <Enter> <Enter*2>");
        ASSERT_FALSE(done.stopped) << done.Dump();
        EXPECT_EQ(k.design.crossover.threeWayStage1Polarity, -1.0);
        EXPECT_EQ(k.design.crossover.threeWayStage2Polarity, 1.0);
        EXPECT_EQ(k.design.crossover.threeWayBandPolarity, -1.0);
    }
}

// A pair with too little spread shows the message over the low-frequency
// field until a key, then both frequencies are asked again.
TEST(ThreeWayForm, SpreadIsTestedBeforeTheDesign) {
    struct Case {
        const char* typeOrderPolarity;
        int low, refusedHigh, acceptedHigh;
    };
    const Case cases[] = {
        {"1 <Enter> 1 <Enter> <Enter> - <Enter>", 200, 400, 401},  // exact 1, product -1
        {"1 <Enter> 3 <Enter> <Enter> <Enter>", 200, 598, 600},    // exact 3: at least 3.0
        {"3 <Enter> 2 <Enter>", 200, 400, 401},                    // parallel 2: above 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeOrderPolarity);
        const std::string refused = std::string(c.typeOrderPolarity) + " " + Frequency(c.low) +
                                    "<Enter> " + Frequency(c.refusedHigh) + "<Enter>";
        ThreeWay t;
        FormRun run = t.Run(refused);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Text(50, 6, 22), kSpreadMessage) << run.Dump();

        ThreeWay t2;
        run = t2.Run(refused + " <Space> <Enter> " + Frequency(c.acceptedHigh) + "<Enter>");
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(t2.design.crossover.threeWayHighFrequency, c.acceptedHigh);
    }
}

TEST(ThreeWayForm, ZeroLowFrequencyFailsTheSpreadTest) {
    ThreeWay t;
    const FormRun run = t.Run("<Enter*2> " + Frequency(0) + "<Enter> <Enter>");
    ASSERT_TRUE(run.stopped);
    // Stopped while the pair is asked again, the record keeps the pair from
    // before the question, which a design file accepts.
    EXPECT_EQ(t.design.crossover.threeWayLowFrequency, 200.0);
    EXPECT_EQ(run.Text(50, 6, 22), kSpreadMessage) << run.Dump();
}

TEST(ThreeWayForm, OddOrdersSetThePolarityProduct) {
    ThreeWay t;
    const FormRun run = t.Run("1 <Enter> 1 <Enter> - <Enter> - <Enter> <Enter*2>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(t.design.crossover.threeWayStage1Polarity, -1.0);
    EXPECT_EQ(t.design.crossover.threeWayStage2Polarity, -1.0);
    EXPECT_EQ(t.design.crossover.threeWayPolarityProduct, 1.0);

    ThreeWay p;
    const FormRun parallel = p.Run("<Enter> 3 <Enter> - <Enter> <Enter*2>");
    ASSERT_FALSE(parallel.stopped) << parallel.Dump();
    EXPECT_EQ(p.design.crossover.threeWayBandPolarity, -1.0);
}

TEST(ThreeWayForm, PromptsAndFields) {
    struct Screen {
        const char* keys;  // up to the high frequency
        std::vector<PromptLine> lines;
    };
    const std::vector<Screen> screens = {
        {"1 <Enter> 3 <Enter> <Enter*3>",
         {{2, "Crossover type(exact=1,approx=2,parallel=3) is ", 54, "1"},
          {3, "Crossover order(1,2,3,4) is ", 54, "3"},
          {4, "Stage 1 polarity (+) or (-)", 54, "+"},
          {5, "Stage 2 polarity (+) or (-)", 54, "+"},
          {6, "Low crossover frequency", 50, "  200.0"},
          {7, "High crossover frequency", 50, " 3000.0"}}},
        {"<Enter> 1 <Enter> <Enter*2>", {{4, "Bandpass polarity (+) or (-)", 54, "+"}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.keys);
        ThreeWay t;
        const FormRun run = t.Run(s.keys);
        ASSERT_TRUE(run.stopped);
        ExpectFormScreen(run, s.lines, " Three-Way Crossover Data ", 9);
    }
}

// Escape on the repeated pair keeps the frequencies from before the form
// (shown again in their fields); when they no longer pass, the high one is
// raised, shown in its field under the spread message until a key, and the
// design runs on it.
TEST(ThreeWayForm, EscapeOnTheRepeatedPairKeepsTheOldOne) {
    ThreeWay t;
    t.design.crossover.threeWayHighFrequency =
        250.0;  // fine for the approximate type, too narrow for exact 3
    const std::string exact3 = "1 <Enter> 3 <Enter> <Enter> <Enter> ";
    // Refused as it stands; after the key a new low is typed and Escaped.
    FormRun run = t.Run(exact3 + "<Esc> <Esc> <Space> 9 <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Cursor().row, 7);
    EXPECT_EQ(run.Text(50, 6, 7), "  200.0") << run.Dump();
    EXPECT_EQ(t.design.crossover.threeWayLowFrequency, 200.0);

    ThreeWay shown;
    shown.design.crossover.threeWayHighFrequency = 250.0;
    run = shown.Run(exact3 + "<Esc> <Esc> <Esc> <Esc> <Esc>");
    ASSERT_TRUE(run.stopped) << "the form closed before the raised value was seen";
    EXPECT_EQ(run.Text(50, 6, 22), kSpreadMessage) << run.Dump();
    EXPECT_EQ(run.Text(50, 7, 7), "  600.0") << run.Dump();
    EXPECT_EQ(shown.design.crossover.threeWayHighFrequency, 600.0);
    EXPECT_TRUE(run.machine->Windows().IsShown(run.work));

    ThreeWay done;
    done.design.crossover.threeWayHighFrequency = 250.0;
    run = done.Run(exact3 + "<Esc> <Esc> <Esc> <Esc> <Esc> x");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(done.design.crossover.threeWayLowFrequency, 200.0);
    EXPECT_EQ(done.design.crossover.threeWayHighFrequency, 600.0);
    Crossover again = done.design.crossover;
    ASSERT_EQ(DesignThreeWayCrossover(again), ThreeWayDesignResult::kDesigned);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(done.design.crossover.polynomialA[k], again.polynomialA[k]) << k;

    // A pair typed anew is refused with Enter as before.
    ThreeWay typed;
    run = typed.Run(exact3 + "<Enter> " + Frequency(500) + "<Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(50, 6, 22), kSpreadMessage);
}

// Escape on a repeated type or order puts back the value from before the
// question and shows it.
TEST(ThreeWayForm, EscapeOnARepeatedChoiceKeepsTheOldOne) {
    ThreeWay t;
    FormRun run = t.Run("4 <Enter> <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Cursor().row, 3);
    EXPECT_EQ(run.Text(54, 2, 1), "3") << run.Dump();

    ThreeWay o;
    run = o.Run("1 <Enter> 7 <Enter> 5 <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(o.design.crossover.order, 4);
    EXPECT_EQ(run.Cursor().row, 6);
    EXPECT_EQ(run.Text(54, 3, 1), "4") << run.Dump();
}

}  // namespace
}  // namespace orvane
