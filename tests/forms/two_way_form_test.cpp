#include "forms/two_way_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "form_harness.h"
#include "model/design.h"

namespace orvane {
namespace {

using test::ExpectFormScreen;
using test::FieldKeys;
using test::FormRun;
using test::PromptLine;
using test::RunForm;

struct TwoWay {
    Design design = DefaultDesign();
    FormRun Run(std::string_view script) {
        return RunForm(script, [this](Machine& m, WindowHandle w) {
            TwoWayCrossoverForm(m, w, design.crossover);
        });
    }
};

// Frequency and both underlaps accepted as they are.
constexpr const char* kFixed = "<Enter*3> ";

TEST(TwoWayForm, AllPassEvenOrdersSetThePolarityWithoutAQuestion) {
    struct Case {
        const char* order;
        FilterPolynomial poly;
        double polarity;
    };
    const double r2 = std::sqrt(2.0);
    // Elements above the order keep what they held (the default polynomialA).
    const Case cases[] = {
        {"2", {1, 2, 1, 2.82529698603, 1}, -1.0},
        {"4", {1, 2 * r2, 4, 2 * r2, 1}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        TwoWay t;
        const FormRun run = t.Run(std::string(kFixed) + "<Enter> " + c.order + " <Enter>");
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(t.design.crossover.order, std::stoi(c.order));
        EXPECT_EQ(t.design.crossover.twoWayHighPolarity, c.polarity);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(t.design.crossover.polynomialA[k], c.poly[k], 1e-12) << k;
    }
}

TEST(TwoWayForm, AllPassThirdOrderAsksThePolarityOnRow7) {
    TwoWay t;
    FormRun run = t.Run(std::string(kFixed) + "<Enter> 3 <Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(2, 7, 32), "High-pass polarity is (+) or (-)");
    EXPECT_EQ(run.Text(54, 7, 1), "+");
    EXPECT_EQ(run.Cursor().row, 7);

    TwoWay t2;
    run = t2.Run(std::string(kFixed) + "<Enter> 3 <Enter> - <Enter>");
    ASSERT_FALSE(run.stopped);
    EXPECT_EQ(t2.design.crossover.twoWayHighPolarity, -1.0);
    EXPECT_EQ(t2.design.crossover.polynomialA, (FilterPolynomial{1, 2, 2, 1, 1}));
}

TEST(TwoWayForm, CompromiseShapes) {
    struct Case {
        const char* keys;  // type 2, order, dip or peak
        std::uint16_t order;
        std::vector<double> poly;  // elements 0..n
        double polarity;
    };
    const Case cases[] = {
        {"2 <Enter> 2 <Enter> 3 <Enter>", 2, {1, 2 * std::pow(10.0, -0.15), 1}, -1.0},
        {"2 <Enter> 3 <Enter> <Enter> <Enter>", 3, {1, 2, 2, 1}, 1.0},
        {"2 <Enter> 4 <Enter> 3 <Enter>", 4, {1, 2.6138, 3.4159, 2.6138, 1}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TwoWay t;
        const FormRun run = t.Run(std::string(kFixed) + c.keys);
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(t.design.crossover.twoWayType, TwoWayType::kCompromise);
        EXPECT_EQ(t.design.crossover.order, c.order);
        EXPECT_EQ(t.design.crossover.twoWayHighPolarity, c.polarity);
        for (std::size_t k = 0; k < c.poly.size(); ++k) {
            EXPECT_NEAR(t.design.crossover.polynomialA[k], c.poly[k], 5e-5) << k;
        }
    }
    TwoWay t;
    t.Run(std::string(kFixed) + "2 <Enter> 2 <Enter> 3 <Enter>");
    EXPECT_NEAR(t.design.crossover.polynomialA[1], 1.4159, 5e-5);
}

TEST(TwoWayForm, PeakAbove3IsAskedAgain) {
    TwoWay t;
    FormRun run = t.Run(std::string(kFixed) + "2 <Enter> 2 <Enter> 3 5 <Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(2, 7, 32), "Crossover peak (0 to 3) in dB is");
    EXPECT_EQ(run.Text(54, 7, 5), "3.500");
    EXPECT_EQ(run.Cursor().row, 7);
    EXPECT_EQ(run.Cursor().column, 54);
}

TEST(TwoWayForm, UnderlapIsEnteredInPercent) {
    TwoWay t;
    FormRun run = t.Run("<Enter> " + FieldKeys("10.0") + "<Enter> <Enter> <Enter> <Enter>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_DOUBLE_EQ(t.design.crossover.twoWayLowUnderlap, 0.1);
    run = t.Run("<Enter>");
    EXPECT_EQ(run.Text(53, 3, 4), "10.0");
}

TEST(TwoWayForm, InvalidTypeAsksTheTypeAgainShowingTheEntry) {
    TwoWay t;
    FormRun run = t.Run(std::string(kFixed) + "3 <Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(54, 5, 1), "3");
    EXPECT_EQ(run.Cursor().row, 5);
    run = t.Run(std::string(kFixed) + "3 <Enter> 1 <Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(2, 6, 29), "Crossover order (1,2,3,4) is ");
    EXPECT_EQ(run.Cursor().row, 6);
    EXPECT_EQ(t.design.crossover.twoWayType, TwoWayType::kAllPass);
}

// An order the type has no polynomial for shows the type's message and asks
// the order again; the message goes once a valid order is typed, and the
// design never sees the refused order.
TEST(TwoWayForm, RefusedOrderShowsItsMessageUntilAValidOne) {
    struct Case {
        const char* type;
        const char* order;
        const char* message;
        int messageRow;
    };
    const Case cases[] = {
        {"1", "5", "Order must be 1, 2, 3 or 4", 7},
        {"1", "0", "Order must be 1, 2, 3 or 4", 7},
        {"2", "1", "Order must be 2, 3 or 4", 8},
        {"2", "9", "Order must be 2, 3 or 4", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.order);
        const std::string refused = std::string(kFixed) + c.type + " <Enter> " + c.order + " <Enter>";
        const int length = static_cast<int>(std::strlen(c.message));
        TwoWay t;
        FormRun run = t.Run(refused);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Text(2, c.messageRow, length), c.message) << run.Dump();
        EXPECT_EQ(run.Cursor().row, 6);
        EXPECT_EQ(run.Text(54, 6, 1), c.order);

        // Order 4 then: no polarity question and, for the compromise type,
        // the peak question with its default 0 dB, the all-pass shape.
        TwoWay t2;
        run = t2.Run(refused + " 4 <Enter>" + (c.type[0] == '2' ? " <Enter>" : ""));
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(t2.design.crossover.order, 4);
        const double r2 = std::sqrt(2.0);
        const FilterPolynomial allPass4{1, 2 * r2, 4, 2 * r2, 1};
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(t2.design.crossover.polynomialA[k], allPass4[k], 1e-12) << k;
        run.machine->Windows().Use(run.work);  // the hidden window keeps its cells
        EXPECT_EQ(run.machine->Windows().Screen()[c.messageRow * kScreenColumns + 2].ch, ' ');
    }
}

TEST(TwoWayForm, ZeroCrossoverFrequencyIsAskedAgain) {
    TwoWay t;
    FormRun run = t.Run(FieldKeys("    0.0") + "<Enter>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Cursor().row, 2);
    run = t.Run(FieldKeys("    0.0") + "<Enter> " + FieldKeys("  800.0") + "<Enter> <Enter*2> <Enter*2>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_DOUBLE_EQ(t.design.crossover.twoWayFrequency, 800.0);
}

TEST(TwoWayForm, PromptsAndFields) {
    struct Screen {
        const char* keys;
        std::vector<PromptLine> lines;
    };
    const std::vector<Screen> screens = {
        {"<Enter*4> 3 <Enter>",
         {{2, "Crossover frequency is", 50, " 2500.0"},
          {3, "Low-pass percent underlap is", 53, " 0.0"},
          {4, "High-pass percent underlap is", 53, " 0.0"},
          {5, "Crossover type (all-pass=1, compromise=2) is ", 54, "1"},
          {6, "Crossover order (1,2,3,4) is ", 54, "3"},
          {7, "High-pass polarity is (+) or (-)", 54, "+"}}},
        {"<Enter*3> 2 <Enter> 3 <Enter> <Enter>",
         {{6, "Crossover order (2,3,4) is", 54, "3"},
          {7, "Crossover dip (0 to 3) in dB is", 54, "0.000"},
          {8, "High-pass polarity is (+) or (-)", 54, "+"}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.keys);
        TwoWay t;
        const FormRun run = t.Run(s.keys);
        ASSERT_TRUE(run.stopped);
        ExpectFormScreen(run, s.lines, " Two-Way Crossover Data ", 10);
    }
}

// The all-pass order 1 shown to the compromise type, which starts at 2:
// the first Escape keeps 1 and is refused with the message, the second
// keeps the nearest order the type has, shows it and clears the message.
TEST(TwoWayForm, EscapeBringsAnOrderLeftByTheOtherTypeIntoRange) {
    TwoWay t;
    t.design.crossover.order = 1;
    FormRun run = t.Run(std::string(kFixed) + "2 <Enter> <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(run.Text(2, 8, 23), "Order must be 2, 3 or 4");

    run = t.Run(std::string(kFixed) + "2 <Enter> <Esc> <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(t.design.crossover.order, 2);
    EXPECT_EQ(run.Cursor().row, 7);
    EXPECT_EQ(run.Text(54, 6, 1), "2") << run.Dump();
    EXPECT_EQ(run.Text(2, 8, 23), std::string(23, ' '));
    EXPECT_EQ(run.Text(2, 7, 32), "Crossover peak (0 to 3) in dB is");

    TwoWay done;
    done.design.crossover.order = 1;
    run = done.Run(std::string(kFixed) + "2 <Enter> <Esc*3>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(done.design.crossover.polynomialA[1], 2.0);  // compromise order 2, peak 0 dB
}

// Escape on a repeated type or peak keeps the value from before the question.
TEST(TwoWayForm, EscapeOnARepeatedQuestionKeepsTheOldValue) {
    TwoWay type;
    FormRun run = type.Run(std::string(kFixed) + "3 <Enter> 5 <Esc>");
    ASSERT_TRUE(run.stopped);
    EXPECT_EQ(type.design.crossover.twoWayType, TwoWayType::kAllPass);
    EXPECT_EQ(run.Text(54, 5, 1), "1") << run.Dump();
    EXPECT_EQ(run.Text(2, 6, 29), "Crossover order (1,2,3,4) is ");

    TwoWay peak;
    peak.design.crossover.twoWayDipPeak = 1.5;
    run = peak.Run(std::string(kFixed) + "2 <Enter> <Enter> " + FieldKeys("3.500") + "<Enter> <Esc>");
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_EQ(peak.design.crossover.twoWayDipPeak, 1.5);
}

}  // namespace
}  // namespace orvane
