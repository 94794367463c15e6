// The command loop on the real menus and forms, with the program's state
// looked at directly after the key script ends.

#include <gtest/gtest.h>

#include <string>

#include "core/main_program.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

// The program as it was when it asked for its last key: when the script ran
// out, or before the Escape that left the bar.
struct LoopRun {
    ScriptedRun run;
    bool threeWay = false, dAppolito = false, circularBoundary = false;
    bool midrangeEnabled = false;
    CurveRows sumRows{};
    std::string stoppedIn;  // the script's end message; empty when ESC ended the loop
};

LoopRun RunLoop(const std::string& keys) {
    LoopRun loop;
    ScriptRunOptions options;
    options.beforeKey = [&loop](const Program& p, std::string_view) {
        loop.threeWay = p.design.threeWay;
        loop.dAppolito = p.design.dAppolito;
        loop.circularBoundary = p.design.circularBoundary;
        loop.midrangeEnabled = (p.menus.driverMenu.enabled & 2u) != 0;
        loop.sumRows = p.curves->Rows(Curve::kListenerSum);
    };
    loop.run = RunScript(keys, "vga", std::move(options));
    loop.stoppedIn = loop.run.result.message;
    return loop;
}

bool OnTheBar(const LoopRun& run) { return run.stoppedIn.find("menu bar") != std::string::npos; }

// `keys` followed by as many ESCs as the opened form asks questions.
std::string ThroughForm(const std::string& keys) {
    for (int n = 1; n <= 60; ++n) {
        const std::string script = keys + " <Esc*" + std::to_string(n) + ">";
        if (OnTheBar(RunLoop(script))) return script;
    }
    ADD_FAILURE() << "no way back to the bar after " << keys;
    return keys;
}

TEST(CommandLoop, ConfigurationAndBoundarySetTheirFlags) {
    struct Case {
        const char* keys;
        int dAppolito, circular;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"c d", 1, 0},
        {"c <Down> <Enter>", 1, 0},
        {"c d c s", 0, 0},
        {"c <Down> <Esc>", 0, 0},
        {"b c", 0, 1},
        {"b c b l", 0, 0},
        {"b <Up> <Esc> c d", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const LoopRun run = RunLoop(c.keys);
        EXPECT_TRUE(OnTheBar(run)) << run.stoppedIn;
        EXPECT_EQ(run.dAppolito, c.dAppolito);
        EXPECT_EQ(run.circularBoundary, c.circular);
        EXPECT_TRUE(run.threeWay);
    }
}

// The flag is set before the form opens; "Midrange" changes only when the
// form has ended.
TEST(CommandLoop, WaysSetTheFlagThenOpenTheFormThenSwitchMidrange) {
    const LoopRun inTwoWayForm = RunLoop("w w");
    EXPECT_NE(inTwoWayForm.stoppedIn.find("form"), std::string::npos) << inTwoWayForm.stoppedIn;
    EXPECT_FALSE(inTwoWayForm.threeWay);
    EXPECT_TRUE(inTwoWayForm.midrangeEnabled);

    const std::string twoWay = ThroughForm("w w");
    const LoopRun afterTwoWay = RunLoop(twoWay);
    EXPECT_FALSE(afterTwoWay.threeWay);
    EXPECT_FALSE(afterTwoWay.midrangeEnabled);

    const LoopRun inThreeWayForm = RunLoop(twoWay + " w r");
    EXPECT_TRUE(inThreeWayForm.threeWay);
    EXPECT_FALSE(inThreeWayForm.midrangeEnabled);

    const LoopRun afterThreeWay = RunLoop(ThroughForm(twoWay + " w r"));
    EXPECT_TRUE(afterThreeWay.threeWay);
    EXPECT_TRUE(afterThreeWay.midrangeEnabled);

    // The form opens even when the number of ways stays the same.
    const LoopRun sameWays = RunLoop("w <Enter>");
    EXPECT_NE(sameWays.stoppedIn.find("form"), std::string::npos) << sameWays.stoppedIn;
}

// A flag changes nothing stored until "Graph" is chosen again, which sweeps
// the design as it is then.
TEST(CommandLoop, GraphSweepsAgainEachTimeItIsChosen) {
    const auto sumRows = [](const LoopRun& run) { return run.sumRows; };
    const LoopRun standard = RunLoop("g <Esc>");
    const LoopRun flagOnly = RunLoop("g <Esc> c d");
    const LoopRun swept = RunLoop("g <Esc> c d g <Esc>");
    ASSERT_TRUE(OnTheBar(standard) && OnTheBar(flagOnly) && OnTheBar(swept));
    EXPECT_TRUE(flagOnly.dAppolito);
    EXPECT_EQ(sumRows(flagOnly), sumRows(standard));
    EXPECT_NE(sumRows(swept), sumRows(standard));
    EXPECT_EQ(sumRows(swept), sumRows(RunLoop("c d g <Esc>")));
}

TEST(CommandLoop, PullDownsAndTheGraphMenuReturnToTheBar) {
    for (const char* keys : {"w <Esc>", "c <Esc>", "d <Esc>", "e <Esc>", "g <Esc>", "b <Esc>"}) {
        SCOPED_TRACE(keys);
        const LoopRun run = RunLoop(keys);
        EXPECT_TRUE(OnTheBar(run)) << run.stoppedIn;
        EXPECT_EQ(run.run.console->LastGraphics(), std::nullopt);  // no graph drawn
    }
    // The driver and geometry items open their forms.
    for (const char* keys : {"d w", "d m", "d t", "e e"}) {
        SCOPED_TRACE(keys);
        const LoopRun run = RunLoop(keys);
        EXPECT_NE(run.stoppedIn.find("form"), std::string::npos) << run.stoppedIn;
    }
    EXPECT_EQ(RunLoop("<Esc>").stoppedIn, "");
}

}  // namespace
}  // namespace orvane
