// Start-up and exit of the whole program on the scripted console.

#include <gtest/gtest.h>

#include "model/curve_store.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

// The sixteen curves are obtained before anything is drawn; a heap that runs
// out on any of them stops the run with its one text, nothing shown and
// nothing left obtained.
TEST(StartUp, AHeapShortOfTheCurvesStopsBeforeTheTitleScreen) {
    for (std::size_t blocks : {0u, 1u, 15u}) {
        SCOPED_TRACE(blocks);
        ScriptRunOptions options;
        options.machine.heapLimitBytes = blocks * sizeof(CurveRows);
        const ScriptedRun run = RunScript("<Esc>", "vga", options);
        EXPECT_NE(run.result.status, 0);
        EXPECT_EQ(run.result.message, "Out of heap space");
        EXPECT_TRUE(run.console->Presentations().empty());
        EXPECT_EQ(run.console->KeysRead(), 0u);
        EXPECT_EQ(run.machine->HeapStore().InUse(), 0u);
    }
    ScriptRunOptions exact;
    exact.machine.heapLimitBytes = kMagnitudeCurves * sizeof(CurveRows);
    const ScriptedRun run = RunScript("<Esc>", "vga", exact);
    EXPECT_EQ(run.result.status, 0) << run.result.message;
    EXPECT_EQ(run.machine->HeapStore().InUse(), 0u);
}

}  // namespace
}  // namespace orvane
