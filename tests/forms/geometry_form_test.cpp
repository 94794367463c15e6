#include "forms/geometry_form.h"

#include <gtest/gtest.h>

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

struct GeometryCase {
    Design design = DefaultDesign();
    FormRun Run(std::string_view script, std::uint8_t threeWay, std::uint8_t dAppolito) {
        return RunForm(script, [&](Machine& m, WindowHandle w) {
            GeometryForm(m, w, dAppolito, threeWay, design.geometry);
        });
    }
};

TEST(GeometryForm, ThreeWayStandardDefaultsShowAndComeBack) {
    GeometryCase g;
    const Geometry before = g.design.geometry;
    FormRun run = g.Run("<Enter*5>", 1, 0);
    ASSERT_TRUE(run.stopped);
    const struct {
        int row, column;
        const char* field;
    } fields[] = {{2, 56, " 4.750"}, {3, 55, "  1.750"}, {4, 55, "  0.125"},
                  {5, 56, "10.000"}, {6, 55, "  8.750"}, {7, 56, " 5.750"}};
    for (const auto& f : fields) {
        EXPECT_EQ(run.Text(f.column, f.row, static_cast<int>(std::strlen(f.field))), f.field)
            << run.Dump();
    }
    run = g.Run("<Enter*6>", 1, 0);
    ASSERT_FALSE(run.stopped);
    const Geometry& after = g.design.geometry;
    // Equal to the digits shown (three decimals of an inch).
    const double inch = 0.0005 / 12.0;
    EXPECT_NEAR(after.wooferOffset, before.wooferOffset, inch);
    EXPECT_NEAR(after.midrangeOffset, before.midrangeOffset, inch);
    EXPECT_NEAR(after.tweeterOffset, before.tweeterOffset, inch);
    EXPECT_NEAR(after.wooferHeight, before.wooferHeight, inch);
    EXPECT_EQ(after.midrangeHeight, 0.0);
    EXPECT_NEAR(after.tweeterHeight, before.tweeterHeight, inch);
    EXPECT_EQ(after.listenerDistance, 10.0);
}

TEST(GeometryForm, TwoWayVerticalDistanceIsShownWhole) {
    struct Case {
        std::uint8_t dAppolito;
        double stored;  // wooferHeight for a 6.000 in entry
    };
    for (const Case c : {Case{0, 0.25}, Case{1, 0.5}}) {
        SCOPED_TRACE(int{c.dAppolito});
        GeometryCase g;
        FormRun run = g.Run("<Enter*3> " + FieldKeys(" 6.000") + "<Enter>", 0, c.dAppolito);
        ASSERT_FALSE(run.stopped) << run.Dump();
        EXPECT_DOUBLE_EQ(g.design.geometry.wooferHeight, c.stored);
        // The next call shows the whole distance again, and Enter keeps it.
        run = g.Run("<Enter*3>", 0, c.dAppolito);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Text(55, 5, 6), " 6.000");
        run = g.Run("<Enter*4>", 0, c.dAppolito);
        EXPECT_DOUBLE_EQ(g.design.geometry.wooferHeight, c.stored);
    }
}

TEST(GeometryForm, NegativeOffsetIsTypedOnTheSignPosition) {
    GeometryCase g;
    // Home reaches the sign position in front of " 4.750".
    const FormRun run = g.Run("<Home> - 0 5 0 0 <Enter> <Enter*5>", 1, 0);
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_NEAR(g.design.geometry.wooferOffset, -0.041667, 5e-7);
}

// Only the offsets behind the baffle take a '-' on their sign position; in
// the distances the '-' is ignored and Enter keeps the value.
TEST(GeometryForm, OnlyTheOffsetsAreSigned) {
    struct Case {
        std::uint8_t threeWay;
        int question;  // counted from 0
        double Geometry::*field;
        bool isSigned;
    };
    const Case cases[] = {
        {1, 0, &Geometry::wooferOffset, true},      {1, 1, &Geometry::midrangeOffset, true},
        {1, 2, &Geometry::tweeterOffset, true},     {1, 3, &Geometry::listenerDistance, false},
        {1, 4, &Geometry::wooferHeight, false},     {1, 5, &Geometry::tweeterHeight, false},
        {0, 0, &Geometry::wooferOffset, true},      {0, 1, &Geometry::tweeterOffset, true},
        {0, 2, &Geometry::listenerDistance, false}, {0, 3, &Geometry::wooferHeight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threeWay) + "/" + std::to_string(c.question));
        const int questions = c.threeWay != 0 ? 6 : 4;
        GeometryCase g;
        GeometryCase unchanged;
        unchanged.Run("<Enter*" + std::to_string(questions) + ">", c.threeWay, 0);
        std::string keys;
        for (int q = 0; q < questions; ++q) keys += q == c.question ? "<Home> - <Enter> " : "<Enter> ";
        const FormRun run = g.Run(keys, c.threeWay, 0);
        ASSERT_FALSE(run.stopped) << run.Dump();
        const double expected = unchanged.design.geometry.*c.field * (c.isSigned ? -1.0 : 1.0);
        EXPECT_DOUBLE_EQ(g.design.geometry.*c.field, expected);
    }
}

TEST(GeometryForm, TwoWayClearsTheMidrangeFields) {
    GeometryCase g;
    g.design.geometry.tweeterHeight = 0.5;
    g.design.geometry.midrangeHeight = 0.25;
    const FormRun run = g.Run("<Enter*4>", 0, 0);
    ASSERT_FALSE(run.stopped);
    EXPECT_EQ(g.design.geometry.midrangeOffset, 0.0);
    EXPECT_EQ(g.design.geometry.midrangeHeight, 0.0);
    EXPECT_EQ(g.design.geometry.tweeterHeight, 0.0);
}

TEST(GeometryForm, ThreeWayDAppolitoMeasuresFromTheTweeter) {
    GeometryCase g;
    const FormRun run = g.Run("<Enter*4> " + FieldKeys("12.000") + "<Enter> " + FieldKeys(" 3.000") +
                                  "<Enter>",
                              1, 1);
    ASSERT_FALSE(run.stopped) << run.Dump();
    EXPECT_DOUBLE_EQ(g.design.geometry.wooferHeight, 1.0);
    EXPECT_DOUBLE_EQ(g.design.geometry.midrangeHeight, 0.25);
    EXPECT_EQ(g.design.geometry.tweeterHeight, 0.0);
}

// A listener at distance 0, or level with a driver's acoustic centre, would
// make the radiation divide by zero: the distance is asked again.
TEST(GeometryForm, ListenerDistanceThatDividesByZeroIsAskedAgain) {
    struct Case {
        const char* keys;
        int row;
    };
    const Case cases[] = {
        {"<Enter*3> <Home> <Space> <Space> 0 0 0 0 <Enter>", 5},
        // Woofer offset -6 in and a listener 0.5 ft away.
        {"<Home> - 6 0 0 0 <Enter> <Enter*2> <Home> <Space> 0 5 0 0 <Enter>", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GeometryCase g;
        FormRun run = g.Run(c.keys, 1, 0);
        ASSERT_TRUE(run.stopped);
        EXPECT_EQ(run.Cursor().row, c.row) << run.Dump();
        run = g.Run(std::string(c.keys) + " " + FieldKeys(" 2.000") + "<Enter> <Enter*2>", 1, 0);
        EXPECT_FALSE(run.stopped) << run.Dump();
        EXPECT_EQ(g.design.geometry.listenerDistance, 2.0);
    }
}

TEST(GeometryForm, PromptsAndFields) {
    struct Layout {
        std::uint8_t threeWay, dAppolito;
        const char* keys;
        std::vector<PromptLine> lines;
    };
    const std::vector<Layout> layouts = {
        {1, 0, "<Enter*5>",
         {{2, "Baffle/woofer acoustic center distance (in.)", 56, " 4.750"},
          {3, "Baffle/mid acoustic center distance (in.)", 55, "  1.750"},
          {4, "Baffle/tweeter acoustic center distance (in.)", 55, "  0.125"},
          {5, "Distance from speakers to listener in feet", 56, "10.000"},
          {6, "Mid/woofer vertical distance (in.)", 55, "  8.750"},
          {7, "Mid/tweeter vertical distance (in.)", 56, " 5.750"}}},
        {1, 1, "<Enter*5>",
         {{6, "Tweeter/woofer vertical distance (in.)", 55, " 8.750"},
          {7, "Tweeter/mid vertical distance (in.)", 56, " 0.000"}}},
        {0, 0, "<Enter*3>",
         {{2, "Baffle/woofer acoustic center distance (in.)", 56, " 4.750"},
          {3, "Baffle/tweeter acoustic center distance (in.)", 55, " 0.125"},
          {4, "Distance from speakers to listener in feet", 55, "10.000"},
          {5, "Tweeter/woofer vertical distance (in.)", 55, "17.500"}}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(std::to_string(l.threeWay) + std::to_string(l.dAppolito));
        GeometryCase g;
        const FormRun run = g.Run(l.keys, l.threeWay, l.dAppolito);
        ASSERT_TRUE(run.stopped);
        ExpectFormScreen(run, l.lines, " Geometric Data ", 9);
    }
}

}  // namespace
}  // namespace orvane
