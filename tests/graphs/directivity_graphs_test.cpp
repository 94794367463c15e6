#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "graphs/golden_picture.h"
#include "graphs/text_golden.h"
#include "platform/palette.h"
#include "platform/render/text_graph.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

const std::string kGoldenDir = std::string(ORVANE_SOURCE_DIR) + "/tests/graphs/golden/directivity/";
const std::string kMismatchDir = std::string(ORVANE_BINARY_DIR) + "/golden-mismatch/";

// Each graph in its mode's palette, pixel by pixel against its picture; a
// mismatch leaves <name>-actual.png and <name>-diff.png in golden-mismatch/
// of the build (copy the actual picture over the golden one when the change
// is meant, and look at it first).
TEST(DirectivityGraphs, EachGraphMatchesItsPicture) {
    const std::vector<test::GoldenCase> cases = test::GoldenCasesIn(kGoldenDir + "cases.txt");
    ASSERT_EQ(cases.size(), 6u);
    for (const test::GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = RunScript(c.keys, c.adapter);
        EXPECT_EQ(run.result.message, "key script ran out in state: graph on screen");
        const auto& graph = run.console->LastGraphics();
        ASSERT_TRUE(graph.has_value());
        const test::GoldenVerdict verdict = test::CompareWithGolden(
            graph->pixels, PaletteOfMode(graph->mode), kGoldenDir, c.name, kMismatchDir);
        EXPECT_TRUE(verdict.same) << verdict.report;
    }
}

// The map as a terminal without pictures shows it: its bands as cells of
// their colours.
TEST(DirectivityGraphs, PolarMapInTextMatchesItsCells) {
    const ScriptedRun run = RunScript("<F5> p");
    const TextGraph t = RenderTextGraph(run.LastGraph(), 80, 25, DotGlyphs::Braille);
    const test::GoldenVerdict verdict =
        test::CompareWithTextGolden(t, kGoldenDir, "text-polar-map-80x25", kMismatchDir);
    EXPECT_TRUE(verdict.same) << verdict.report;
}

// The rows are in the Tools window; each graph goes back to the menu bar
// with the screen as it was before F5 (the last screen but one; the last is
// the one the run ends on), and ESC there ends the run.
TEST(DirectivityGraphs, ToolsRowsOpenTheirGraphsAndComeBack) {
    const ScriptedRun window = RunScript("<F5>");
    for (const char* row : {"Spinorama", "Horizontal polar", "Polar map"}) {
        EXPECT_NE(window.Dump().find(row), std::string::npos) << row << "\n" << window.Dump();
    }
    for (const char* keys : {"<F5> s <Space> <Esc>", "<F5> h <Enter> <Space> <Esc>",
                             "<F5> p <Space> <Esc>", "<F5> <Down*5> <Enter> <Enter> x <Esc>"}) {
        SCOPED_TRACE(keys);
        const ScriptedRun run = RunScript(keys);
        EXPECT_EQ(run.result.status, 0) << run.result.message;
        std::vector<TextPresentation> screens;
        int graphs = 0;
        for (const Presentation& p : run.console->Presentations()) {
            if (const auto* t = std::get_if<TextPresentation>(&p)) screens.push_back(*t);
            graphs += std::holds_alternative<GraphicsPresentation>(p);
        }
        EXPECT_EQ(graphs, 1);
        ASSERT_GE(screens.size(), 3u);
        EXPECT_EQ(screens.front().cells, screens[screens.size() - 2].cells) << run.Dump();
    }
}

// The horizontal polar asks as the classic polar graph does, offering the
// crossover frequency, and names the frequency it is drawn at.
TEST(DirectivityGraphs, HorizontalPolarOffersTheCrossoverFrequency) {
    const ScriptedRun prompt = RunScript("<F5> h");
    EXPECT_NE(prompt.Dump().find("3000.0"), std::string::npos) << prompt.Dump();
    const ScriptedRun run = RunScript("<F5> h <Enter>");
    bool named = false;
    for (const DrawnText& t : run.LastGraph().Drawing().texts) named = named || t.text == "3000 Hz";
    EXPECT_TRUE(named);
}

// The design's [directivity] settings: the horizontal polar offers its
// frequency, and the map spans its range (four bands for 12 dB).
TEST(DirectivityGraphs, DesignSettingsReachTheGraphs) {
    Design design = DefaultDesign();
    design.directivity.polarFrequency = 1500.0;
    design.directivity.mapRangeDb = 12.0;
    ScriptRunOptions options;
    options.start = StartDesign{"d.toml", design};  // never written
    const ScriptedRun prompt = RunScript("<F5> h", "vga", options);
    EXPECT_NE(prompt.Dump().find("1500.0"), std::string::npos) << prompt.Dump();
    const ScriptedRun map = RunScript("<F5> p", "vga", options);
    std::vector<std::string> labels;
    for (const DrawnText& t : map.LastGraph().Drawing().texts) {
        if (t.row == 2) labels.push_back(t.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "-3", "-6", "-9", "dB"}));
}

}  // namespace
}  // namespace orvane
