// The Tools window's Optimize, run through the real program.
#include <gtest/gtest.h>

#include <string>

#include "model/design.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

bool ScreenHas(const ScriptedRun& run, const std::string& text) {
    for (int row = 0; row < kScreenRows; ++row) {
        if (run.CellText(row, 0, kScreenColumns).find(text) != std::string::npos) return true;
    }
    return false;
}

// Into its drivers' model impedances the built-in design's parts are
// optimised: the errors are said, then the rounded parts listed as F4
// lists them, under the errors before and after.
TEST(ToolsOptimize, SaysTheErrorsThenListsTheRoundedParts) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5, true};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5, true};
    ScriptRunOptions told;
    told.start = StartDesign{"optimize.toml", design};  // never written
    const ScriptedRun said = RunScript("<F5> o", "vga", told);
    EXPECT_TRUE(ScreenHas(said, "Optimized: error")) << said.Dump();
    EXPECT_TRUE(ScreenHas(said, "dB rounded")) << said.Dump();

    ScriptRunOptions listed;
    listed.start = StartDesign{"optimize.toml", design};
    const ScriptedRun list = RunScript("<F5> o <Enter>", "vga", listed);
    EXPECT_TRUE(ScreenHas(list, "Optimized Parts:")) << list.Dump();
    EXPECT_TRUE(ScreenHas(list, "L1")) << list.Dump();
}

}  // namespace
}  // namespace orvane
