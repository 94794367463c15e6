#include "core/form_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_run.h"

namespace orvane {
namespace {

// The Driver pull-down as the screen shows it (its rows 3 to 5).
std::string DriverMenuText(const ScriptedRun& run) {
    return run.CellText(3, 29, 8) + "|" + run.CellText(4, 29, 8) + "|" + run.CellText(5, 29, 8);
}

// "tWo" opens the two-way form even from the default three-way design and
// takes "Midrange" out of the Driver menu; "thRee" brings it back after its
// own form. Every field is accepted with Enter.
TEST(FormCommands, WaysChoicesOpenTheirFormsAndSwitchTheMidrange) {
    const ScriptedRun two = RunScript("w w <Enter*5> d");
    EXPECT_EQ(two.result.status, kStatusScriptRanOut);
    EXPECT_EQ(DriverMenuText(two).find("Midrange"), std::string::npos) << two.Dump();
    EXPECT_NE(DriverMenuText(two).find("Woofer"), std::string::npos) << two.Dump();

    const ScriptedRun back = RunScript("w w <Enter*5> w r <Enter*4> d");
    EXPECT_NE(DriverMenuText(back).find("Midrange"), std::string::npos) << back.Dump();

    // The form is on the screen after the choice, before any field is taken.
    const ScriptedRun form = RunScript("w w");
    EXPECT_EQ(form.CellText(0, 28, 24), " Two-Way Crossover Data ") << form.Dump();
}

TEST(FormCommands, DriverAndGeometryItemsOpenTheirForms) {
    struct Case {
        const char* keys;
        const char* title;
    };
    const Case cases[] = {
        {"d w", " Woofer Data "},
        {"d m", " Midrange Data "},
        {"d t", " Tweeter Data "},
        {"e e", " Geometric Data "},
        {"w r", " Three-Way Crossover Data "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun run = RunScript(c.keys);
        const int length = static_cast<int>(std::string(c.title).size());
        EXPECT_EQ(run.CellText(0, (80 - length) / 2, length), c.title) << run.Dump();
    }
    // Back on the menu bar after a whole form, then ESC ends the run.
    const ScriptedRun done = RunScript("e e <Enter*6> <Esc> <Esc>");
    EXPECT_EQ(done.result.status, 0) << done.Dump();
}

// A woofer system type of 0 skips the box data; at the next call it shows
// as 0 again, so closed or vented can be chosen once more and the box data
// edited.
TEST(FormCommands, WooferSystemTypeZeroCanBeChosenAgain) {
    const std::string zero = "d w 0 <Enter> <Enter*4> ";
    struct Case {
        std::string keys;
        int row;
        int column;
        const char* shown;
    };
    const Case cases[] = {
        {zero + "d w", 2, 52, "0 "},
        {zero + "d w 2 <Enter>", 3, 2, "Woofer Qts is"},
        {zero + "d w 2 <Enter> <Enter>", 4, 2, "Woofer resonant frequency is"},
        {zero + "d w 1 <Enter>", 3, 2, "Woofer in-box Qtc is"},
        {zero + "d w 2 <Enter> <Enter*7> <Enter*4> d w", 2, 52, "2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ScriptedRun run = RunScript(c.keys);
        EXPECT_EQ(run.result.status, kStatusScriptRanOut);
        const int length = static_cast<int>(std::string(c.shown).size());
        EXPECT_EQ(run.CellText(c.row, c.column, length), c.shown) << run.Dump();
    }
}

}  // namespace
}  // namespace orvane
