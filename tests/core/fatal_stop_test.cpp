#include <gtest/gtest.h>

#include <string>

#include "platform/program_stop.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

// Stands in for a design that meets a singular matrix: the first time the
// program waits for a key inside a form, the stop is thrown from below it,
// as the three-way form throws it.
void StopInForm(const Program&, std::string_view state) {
    if (state.starts_with("form field")) {
        throw ProgramStop(1, "MatInv", ProgramStop::Show::kAtCursor);
    }
}

TEST(FatalStop, MatInvIsWrittenAtTheWorkWindowCursorAndTheRunEnds) {
    ScriptRunOptions options;
    options.beforeKey = StopInForm;
    const ScriptedRun run = RunScript("w r", "vga", std::move(options));

    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.result.message, "MatInv");
    // The text stands where the cursor was, and the cursor follows it.
    const ScreenCursor cursor = run.Cursor();
    EXPECT_EQ(run.CellText(cursor.row, cursor.column - 6, 6), "MatInv") << run.Dump();
    EXPECT_TRUE(cursor.visible);
    EXPECT_TRUE(run.LastText().blink) << "blinking is switched back on at the end";
    EXPECT_EQ(run.machine->HeapStore().InUse(), 0u) << "the curve arrays are released";
}

TEST(FatalStop, OtherStopsLeaveTheScreenAsItWas) {
    const ScriptedRun run = RunScript("# nothing: the script runs out on the bar");

    EXPECT_EQ(run.result.status, 3);
    EXPECT_EQ(run.result.message, "key script ran out in state: menu bar");
    EXPECT_EQ(run.Dump().find("MatInv"), std::string::npos);
    EXPECT_EQ(run.machine->HeapStore().InUse(), 0u);
}

}  // namespace
}  // namespace orvane
