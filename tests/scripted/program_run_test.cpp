// The real program on the scripted console, through the helper every test
// program shares.

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_run.h"

namespace orvane {
namespace {

TEST(ScriptedProgramRun, EscapeAtOnceEndsCleanlyOnEveryAdapter) {
    for (const NamedAdapter& adapter : NamedAdapters()) {
        const ScriptedRun run = RunScript("<Esc>", adapter.name);
        EXPECT_EQ(run.result.status, 0) << adapter.name << ": " << run.result.message;
        EXPECT_EQ(run.result.message, "") << adapter.name;
        EXPECT_EQ(run.console->KeysRead(), 1u) << adapter.name;
        EXPECT_FALSE(run.console->LastGraphics().has_value()) << adapter.name;
        ASSERT_TRUE(run.console->LastText().has_value()) << adapter.name;
        EXPECT_TRUE(run.console->LastText()->blink) << "blinking is back on at the end";
        EXPECT_EQ(run.machine->HeapStore().InUse(), 0u) << adapter.name;
    }
}

TEST(ScriptedProgramRun, RunningOutOfKeysOnTheBarSaysSo) {
    const ScriptedRun run = RunScript("");
    EXPECT_EQ(run.result.status, kStatusScriptRanOut);
    EXPECT_EQ(run.result.message, "key script ran out in state: menu bar");
    EXPECT_FALSE(run.console->Presentations().empty()) << "the title screen was shown";
}

TEST(ScriptedProgramRun, ABurstOnTheBarLosesItsTypedAheadKeys) {
    // The Escape typed ahead behind the first key is flushed by the read that
    // takes that key, so the program is still waiting on the bar afterwards.
    const ScriptedRun run = RunScript("{<Right> <Esc>}");
    EXPECT_EQ(run.result.status, kStatusScriptRanOut) << run.result.message;
    EXPECT_EQ(run.console->KeysDiscarded(), 1u);
    EXPECT_EQ(run.result.message, "key script ran out in state: menu bar");
}

// A cell off the screen must fail the test, not read a cell of the next or
// the previous row.
TEST(ScriptedProgramRun, HelpersRefuseCellsOffTheScreen) {
    const ScriptedRun run = RunScript("<Esc>");
    EXPECT_EQ(run.CellText(0, 78, 5).size(), 2u) << "a text running off the right edge is cut";
    EXPECT_THROW(run.CharAt(kScreenColumns, 3), std::out_of_range);
    EXPECT_THROW(run.AttrAt(-1, 5), std::out_of_range);
    EXPECT_THROW(run.CharAt(0, kScreenRows), std::out_of_range);
    EXPECT_THROW(run.CellText(2, -1, 3), std::out_of_range);
    EXPECT_THROW(run.CellText(-1, 0, 1), std::out_of_range);
}

}  // namespace
}  // namespace orvane
