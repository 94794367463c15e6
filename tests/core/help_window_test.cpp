// F1 and the function keys: the help window each place shows, the screen it
// gives back, and the status line that names the keys.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/scripted_run.h"
#include "tui/help_window.h"

namespace orvane {
namespace {

bool Shows(const ScriptedRun& run, std::string_view text) {
    for (int row = 0; row < kScreenRows; ++row) {
        if (run.CellText(row, 0, kScreenColumns).find(text) != std::string::npos) return true;
    }
    return false;
}

// Each place F1 answers, reached by its keys: the run ends while the help
// window waits, and after a key the place is back as it was.
TEST(HelpWindow, F1ShowsThePageOfThePlaceAndGivesTheScreenBack) {
    const struct {
        const char* place;
        const char* keys;
        const char* title;
        bool graph;
    } cases[] = {
        {"menu bar", "", " Help: Menu bar ", false},
        {"pull-down", "d", " Help: Menu bar ", false},
        {"woofer form", "d w", " Help: Forms ", false},
        {"parts window's question", "<F4>", " Help: Forms ", false},
        {"parts list", "<F4> <Enter*4>", " Help: Crossover Parts ", false},
        {"graph", "g d", " Help: Graphs ", true},
        {"Tools window", "<F5>", " Help: Tools ", false},
        {"DSP format menu of the Tools window", "<F5> d", " Help: Tools ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const std::string keys = c.keys;
        const ScriptedRun before = RunScript(keys);
        const ScriptedRun help = RunScript(keys + " <F1>");
        EXPECT_TRUE(Shows(help, c.title)) << help.Dump();
        EXPECT_TRUE(Shows(help, "any key continues")) << help.Dump();
        EXPECT_NE(help.result.message.find("help window"), std::string::npos) << help.result.message;
        const ScriptedRun after = RunScript(keys + " <F1> <Space>");
        EXPECT_EQ(after.result.message, before.result.message);
        if (c.graph) {
            // The graph is drawn again, pixel for pixel; the help was shown
            // on the text screen in between.
            EXPECT_TRUE(after.LastGraph().Pixels() == before.LastGraph().Pixels());
            continue;
        }
        EXPECT_EQ(after.Dump(), before.Dump());
        EXPECT_EQ(after.Cursor().column, before.Cursor().column);
        EXPECT_EQ(after.Cursor().row, before.Cursor().row);
    }
}

// The window keeps to a message box's lines, and the menu bar's page lists
// every function key.
TEST(HelpWindow, PagesFitTheBoxAndTheBarPageListsTheKeys) {
    for (HelpPage page : {HelpPage::kMenuBar, HelpPage::kField, HelpPage::kGraph, HelpPage::kParts,
                          HelpPage::kTools, HelpPage::kOptimize}) {
        const auto lines = HelpLines(page);
        EXPECT_LE(lines.size(), 20u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 60u) << line;
    }
    const auto bar = HelpLines(HelpPage::kMenuBar);
    for (const FunctionKey& key : FunctionKeys()) {
        bool listed = false;
        for (const std::string& line : bar) listed = listed || line.rfind(std::string(key.key) + " ", 0) == 0;
        EXPECT_TRUE(listed) << key.key;
    }
}

}  // namespace
}  // namespace orvane
