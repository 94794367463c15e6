#include <gtest/gtest.h>

#include <string>

#include "core/main_program.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

struct ToolsRun {
    ScriptedRun run;
    std::string lastState;
    Electrical electrical;
};

ToolsRun RunTools(const std::string& keys) {
    ToolsRun tools;
    ScriptRunOptions options;
    options.beforeKey = [&tools](const Program& p, std::string_view state) {
        tools.lastState = state;
        tools.electrical = p.design.electrical;
    };
    tools.run = RunScript(keys, "vga", std::move(options));
    return tools;
}

// The form asks each driver's data in turn; an Re of 0 leaves a driver
// without any, a Zobel is not offered without an Le.
TEST(ElectricalData, TheFormSetsEachDriversData) {
    const ToolsRun r = RunTools(
        "<F5> e 6.2 <Enter> 0.9 <Enter> 0.42 <Enter> 3.9 <Enter> 2 <Enter> <Enter>"
        " <Enter> 5 <Enter> 0 <Enter> 1.1 <Enter> 2.2 <Enter> 2 <Enter> 1 <Enter> 2 <Enter> x");
    const ToolsRun asked = RunTools("<F5> e");
    EXPECT_EQ(asked.run.CellText(2, 2, 34), "Woofer Re in ohms (0 = no data) is") << asked.run.Dump();
    const Electrical& e = r.electrical;
    EXPECT_EQ(e.woofer.re, 6.2);
    EXPECT_EQ(e.woofer.le, 0.9);
    EXPECT_EQ(e.woofer.qes, 0.42);
    EXPECT_EQ(e.woofer.qms, 3.9);
    EXPECT_EQ(e.woofer.zobel, true);
    EXPECT_EQ(e.woofer.notch, false);
    EXPECT_FALSE(e.midrange.Any());
    EXPECT_EQ(e.tweeter.re, 5.0);
    EXPECT_EQ(e.tweeter.zobel, false) << "a 2 for the Zobel is asked again without an Le";
    EXPECT_EQ(e.tweeter.notch, true);
}

// Both graphs are reached from the Tools window and drawn.
TEST(ElectricalData, AsBuiltAndImpedanceAreDrawn) {
    for (const char* keys : {"<F5> a", "<F5> i"}) {
        const ToolsRun r = RunTools(keys);
        EXPECT_EQ(r.lastState, "graph on screen") << keys;
        EXPECT_GT(r.run.LastGraph().Width(), 0) << keys;
    }
}

}  // namespace
}  // namespace orvane
