// The Tools window's Tolerance run, on the scripted console.

#include <gtest/gtest.h>

#include <string>

#include "core/design_commands.h"
#include "platform/render/screen_dump.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

ScriptedRun RunOn(const std::string& design, std::string_view keys) {
    ScriptRunOptions options;
    if (!design.empty()) {
        const StartRead read = ReadStartDesign(design);
        EXPECT_TRUE(read.start) << read.error;
        if (read.start) options.start = *read.start;
    }
    return RunScript(keys, "vga", options);
}

// The figures as offered (1000 builds, seed 1, +-1 dB), the bar to the
// end, then the graph until a key.
TEST(ToolsTolerance, RunsEveryBuildWithItsBarThenShowsTheGraph) {
    const ScriptedRun run = RunOn("", "<F5> t <Enter> <Enter> <Enter> <Space> <Esc> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(run.AnyScreenShowed("Builds (2 to 1000000)"));
    EXPECT_TRUE(run.AnyScreenShowed("0 of 1000 builds; ESC stops and keeps them"));
    EXPECT_TRUE(run.AnyScreenShowed("1000 of 1000 builds"));
    EXPECT_TRUE(run.console->LastGraphics().has_value());
}

// ESC typed while the builds run (the script's next key after the figures)
// stops them after the step under way; the graph shows the builds so far.
TEST(ToolsTolerance, EscStopsTheRunAndKeepsTheBuildsSoFar) {
    const ScriptedRun run = RunOn("", "<F5> t <Enter> <Enter> <Enter> <Esc> <Space> <Esc> <Esc>");
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_TRUE(run.AnyScreenShowed("20 of 1000 builds"));
    EXPECT_FALSE(run.AnyScreenShowed(" 40 of 1000 builds"));
    EXPECT_FALSE(run.AnyScreenShowed("1000 of 1000 builds"));
    EXPECT_TRUE(run.console->LastGraphics().has_value());
}

// ESC in the figures runs nothing; a design without a network is refused
// with its reason.
TEST(ToolsTolerance, EscInTheFiguresOrADesignWithoutANetworkRunsNothing) {
    const ScriptedRun back = RunOn("", "<F5> t <Esc> <Esc> <Esc>");
    EXPECT_EQ(back.result.status, 0) << back.result.message;
    EXPECT_FALSE(back.AnyScreenShowed("of 1000 builds"));
    const ScriptedRun refused =
        RunOn(ORVANE_SOURCE_DIR "/tests/support/layouts/three-way-first-order-circular.toml",
              "<F5> t <Enter> <Enter> <Enter> <Space> <Esc> <Esc>");
    EXPECT_EQ(refused.result.status, 0) << refused.result.message;
    EXPECT_TRUE(refused.AnyScreenShowed("No tolerance run: the band-pass section has no network"));
    EXPECT_FALSE(refused.console->LastGraphics().has_value());
}

}  // namespace
}  // namespace orvane
