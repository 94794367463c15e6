#include <gtest/gtest.h>

#include <string>

#include "core/main_program.h"
#include "platform/machine.h"
#include "platform/program_stop.h"
#include "platform/screen_dump.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/named_adapters.h"
#include "platform/scripted/scripted_console.h"

namespace orvane {
namespace {

// Stands in for a design that meets a singular matrix: the first time the
// program waits for a key inside a form, the stop is thrown from below it,
// as the three-way design throws it from inside the form.
class StopInFormConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    KeyPress ReadKey(std::string_view state) override {
        if (state.rfind("form field", 0) == 0) {
            throw ProgramStop(1, "MatInv", ProgramStop::Show::kAtCursor);
        }
        return ScriptedConsole::ReadKey(state);
    }
};

TEST(FatalStop, MatInvIsWrittenAtTheWorkWindowCursorAndTheRunEnds) {
    StopInFormConsole console(ParseKeyScript("w r").script, *AdapterByName("vga"));
    Machine machine(console);
    const RunResult result = RunOrvane(machine);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.message, "MatInv");
    ASSERT_TRUE(console.LastText());
    const TextPresentation& last = *console.LastText();
    // The text stands where the cursor was, and the cursor follows it.
    const int row = last.cursor.row;
    const int column = last.cursor.column - 6;
    std::string shown;
    for (int c = column; c < column + 6; ++c) shown += static_cast<char>(last.cells[row * 80 + c].ch);
    EXPECT_EQ(shown, "MatInv") << ScreenText(last.cells);
    EXPECT_TRUE(last.cursor.visible);
    EXPECT_TRUE(last.blink) << "blinking is switched back on at the end";
    EXPECT_EQ(machine.HeapStore().InUse(), 0u) << "the curve arrays are released";
}

TEST(FatalStop, OtherStopsLeaveTheScreenAsItWas) {
    const char* script = "# nothing: the script runs out on the bar";
    ScriptedConsole console(ParseKeyScript(script).script, *AdapterByName("vga"));
    Machine machine(console);
    const RunResult result = RunOrvane(machine);

    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.message, "key script ran out in state: menu bar");
    EXPECT_EQ(ScreenText(console.LastText()->cells).find("MatInv"), std::string::npos);
    EXPECT_EQ(machine.HeapStore().InUse(), 0u);
}

}  // namespace
}  // namespace orvane
