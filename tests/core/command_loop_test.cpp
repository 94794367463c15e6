// The command loop on the real menus and forms, with the program's state
// looked at directly after the key script ends.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/command_loop.h"
#include "core/main_program.h"
#include "forms/form_harness.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"
#include "tui/menu_tree.h"

namespace orvane {
namespace {

struct LoopRun {
    std::unique_ptr<ScriptedConsole> console;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<Program> program;
    std::unique_ptr<std::array<CurveRows, kCurveSlots>> curves =
        std::make_unique<std::array<CurveRows, kCurveSlots>>();
    std::string stoppedIn;  // the script's end message; empty when ESC ended the loop

    bool MidrangeEnabled() const { return (program->menus.driverMenu.enabled & 2u) != 0; }
};

LoopRun RunLoop(const std::string& keys) {
    LoopRun run;
    run.console = std::make_unique<ScriptedConsole>(ParseKeyScript(keys).script,
                                                    *AdapterByName("vga"));
    run.machine = std::make_unique<Machine>(*run.console);
    run.program = std::make_unique<Program>(*run.machine, IdentifyDisplay(*run.machine));
    Program& p = *run.program;
    InitPlotLayout(p.plotLayout, p.display);
    SetDefaultDesign(p.sp);
    for (int i = 0; i < kCurveSlots; ++i) p.sp.curveRows[i] = &(*run.curves)[i];
    p.menus = ShowTitleScreen(p.machine, p.display);
    p.workWindow = p.machine.Windows().Open(WorkWindowDesc());
    try {
        CommandLoop(p);
    } catch (const ProgramStop& stop) {
        run.stoppedIn = stop.what();
    }
    return run;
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
        EXPECT_EQ(run.program->sp.dAppolito, c.dAppolito);
        EXPECT_EQ(run.program->sp.circularBoundary, c.circular);
        EXPECT_EQ(run.program->sp.threeWay, 1);
    }
}

// The flag is set before the form opens; "Midrange" changes only when the
// form has ended.
TEST(CommandLoop, WaysSetTheFlagThenOpenTheFormThenSwitchMidrange) {
    const LoopRun inTwoWayForm = RunLoop("w w");
    EXPECT_NE(inTwoWayForm.stoppedIn.find("form"), std::string::npos) << inTwoWayForm.stoppedIn;
    EXPECT_EQ(inTwoWayForm.program->sp.threeWay, 0);
    EXPECT_TRUE(inTwoWayForm.MidrangeEnabled());

    const std::string twoWay = ThroughForm("w w");
    const LoopRun afterTwoWay = RunLoop(twoWay);
    EXPECT_EQ(afterTwoWay.program->sp.threeWay, 0);
    EXPECT_FALSE(afterTwoWay.MidrangeEnabled());

    const LoopRun inThreeWayForm = RunLoop(twoWay + " w r");
    EXPECT_EQ(inThreeWayForm.program->sp.threeWay, 1);
    EXPECT_FALSE(inThreeWayForm.MidrangeEnabled());

    const LoopRun afterThreeWay = RunLoop(ThroughForm(twoWay + " w r"));
    EXPECT_EQ(afterThreeWay.program->sp.threeWay, 1);
    EXPECT_TRUE(afterThreeWay.MidrangeEnabled());

    // The form opens even when the number of ways stays the same.
    const LoopRun sameWays = RunLoop("w <Enter>");
    EXPECT_NE(sameWays.stoppedIn.find("form"), std::string::npos) << sameWays.stoppedIn;
}

// A flag changes nothing stored until "Graph" is chosen again, which sweeps
// the design as it is then.
TEST(CommandLoop, GraphSweepsAgainEachTimeItIsChosen) {
    const auto sumRows = [](const LoopRun& run) { return *run.program->sp.curveRows[11]; };
    const LoopRun standard = RunLoop("g <Esc>");
    const LoopRun flagOnly = RunLoop("g <Esc> c d");
    const LoopRun swept = RunLoop("g <Esc> c d g <Esc>");
    ASSERT_TRUE(OnTheBar(standard) && OnTheBar(flagOnly) && OnTheBar(swept));
    EXPECT_EQ(flagOnly.program->sp.dAppolito, 1);
    EXPECT_EQ(sumRows(flagOnly), sumRows(standard));
    EXPECT_NE(sumRows(swept), sumRows(standard));
    EXPECT_EQ(sumRows(swept), sumRows(RunLoop("c d g <Esc>")));
}

TEST(CommandLoop, PullDownsAndTheGraphMenuReturnToTheBar) {
    for (const char* keys : {"w <Esc>", "c <Esc>", "d <Esc>", "e <Esc>", "g <Esc>", "b <Esc>"}) {
        SCOPED_TRACE(keys);
        const LoopRun run = RunLoop(keys);
        EXPECT_TRUE(OnTheBar(run)) << run.stoppedIn;
        EXPECT_EQ(run.console->LastGraphics(), std::nullopt);  // no graph drawn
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
