// The Tools window's Optimize, run through the real program: the first
// screen, the progress bar, ESC during the search, keeping the parts, and
// the As built graph drawn of the parts kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "designfile/stored_parts.h"
#include "export/optimize_run.h"
#include "model/design.h"
#include "platform/render/text_graph.h"
#include "support/scripted_run.h"

namespace orvane {
namespace {

// What the program held when it last asked for a key.
struct OptimizeRun {
    ScriptedRun run;
    std::string lastState;
    std::optional<designfile::StoredNetwork> stored;
    Design design;
};

OptimizeRun RunOn(const Design& design, const std::string& keys) {
    OptimizeRun r;
    ScriptRunOptions options;
    options.start = StartDesign{"optimize.toml", design};  // never written
    options.beforeKey = [&r](const Program& p, std::string_view state) {
        r.lastState = state;
        r.stored = p.storedParts;
        r.design = p.design;
    };
    r.run = RunScript(keys, "vga", std::move(options));
    return r;
}

// The first screen's value column (screen cells), row by row from its top.
constexpr int kFirstRow = 10;
constexpr int kValueColumn = 28;

// The first screen says what the run frees (the levels and the crossovers
// only when the [optimize] keys free them), the band and the bounds (the
// optimizer's own when not set), the target, F4's series and the start;
// ESC goes back with nothing searched and nothing kept.
TEST(ToolsOptimize, TheFirstScreenSaysWhatIsFreeAndEscGoesBack) {
    Design keyed = DefaultDesign();
    keyed.optimize.lowHz = 200.0;
    keyed.optimize.highHz = 8000.0;
    keyed.optimize.lowerFactor = 0.5;
    keyed.optimize.upperFactor = 2.0;
    keyed.optimize.freeLevels = true;
    keyed.optimize.freeCrossovers = true;
    keyed.optimize.targetFile = "target.frd";
    const struct {
        const char* name;
        Design design;
        const char* keys;  // before F5
        std::vector<std::string> values;
    } cases[] = {
        {"built-in", DefaultDesign(), "",
         {"18 of 18 parts", "100 to 15000 Hz", "the designed response", "0.25 to 4 times the start",
          "E12", "the synthesised parts"}},
        {"keys set, E24 in F4", keyed, "<F4> <Enter*3> 3 <Enter> <Space>",
         {"18 of 18 parts, levels, crossovers", "200 to 8000 Hz", "sum: target.frd",
          "0.5 to 2 times the start", "E24", "the synthesised parts"}},
    };
    for (const auto& c : cases) {
        const OptimizeRun shown = RunOn(c.design, std::string(c.keys) + " <F5> o");
        EXPECT_EQ(shown.lastState, "optimize settings") << c.name;
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            EXPECT_EQ(shown.run.CellText(kFirstRow + static_cast<int>(k), kValueColumn,
                                         static_cast<int>(c.values[k].size()) + 1),
                      c.values[k] + " ")
                << c.name << "\n" << shown.run.Dump();
        }
        EXPECT_NE(shown.run.CellText(kFirstRow + 6, 0, kScreenColumns).find("Enter starts, ESC goes back"),
                  std::string::npos)
            << shown.run.Dump();

        const OptimizeRun back = RunOn(c.design, std::string(c.keys) + " <F5> o <Space> <Esc>");
        EXPECT_EQ(back.lastState, "menu bar") << c.name;
        EXPECT_FALSE(back.run.AnyScreenShowed("Optimizing")) << c.name;
        EXPECT_FALSE(back.stored.has_value()) << c.name;
        EXPECT_EQ(back.design, c.design) << c.name;
    }
}

// The whole search with its bar, then the errors, the list and Y: the
// parts kept are those orvane-export --optimize finds for the design (the
// program runs the same search, with F4's impedances and series). A key
// typed while the search runs (x) answers nothing: it is discarded.
TEST(ToolsOptimize, TheBarRunsToTheEndAndYKeepsThePartsTheExportFinds) {
    const OptimizeRun r = RunOn(DefaultDesign(), "<F5> o <Enter> x <Space> <Space> y");
    EXPECT_EQ(r.run.console->KeysDiscarded(), 1u);
    EXPECT_EQ(r.lastState, "menu bar") << r.run.Dump();
    EXPECT_TRUE(r.run.AnyScreenShowed("Searching; ESC stops and keeps the best"));
    EXPECT_TRUE(r.run.AnyScreenShowed(" 64 evaluations; ESC stops"));
    EXPECT_TRUE(r.run.AnyScreenShowed("██████████"));  // the bar filled a fifth
    EXPECT_TRUE(r.run.AnyScreenShowed("Optimized: error"));
    EXPECT_TRUE(r.run.AnyScreenShowed("Optimized Parts:"));
    EXPECT_TRUE(r.run.AnyScreenShowed("Keep these parts in the design? (Y/N)"));

    const auto found = exporting::OptimizeDesign(DefaultDesign(), {8.0, 8.0, 8.0}, {}, std::nullopt, 1);
    ASSERT_TRUE(std::holds_alternative<exporting::OptimizedParts>(found));
    ASSERT_TRUE(r.stored.has_value());
    EXPECT_EQ(*r.stored, std::get<exporting::OptimizedParts>(found).stored);
}

// ESC at the first progress call stops the search: the best so far is
// rounded, said and listed; N (or ESC) at the question keeps nothing.
TEST(ToolsOptimize, EscStopsTheSearchKeepingTheBestSoFar) {
    for (const char* answer : {"n", "<Esc>"}) {
        const OptimizeRun r = RunOn(DefaultDesign(), std::string("<F5> o <Enter> <Esc> <Space> <Space> ") + answer);
        EXPECT_EQ(r.lastState, "menu bar") << answer;
        EXPECT_TRUE(r.run.AnyScreenShowed("Stopped: rounding the best so far")) << answer;
        EXPECT_FALSE(r.run.AnyScreenShowed("evaluations; ESC stops")) << answer;
        EXPECT_TRUE(r.run.AnyScreenShowed("Stopped by ESC: error")) << answer;
        EXPECT_TRUE(r.run.AnyScreenShowed("Optimized Parts:")) << answer;
        EXPECT_FALSE(r.stored.has_value()) << answer;
    }
}

std::string GraphText(const ScriptedRun& run) {
    return TextGraphText(RenderTextGraph(run.LastGraph(), kScreenColumns, kScreenRows, DotGlyphs::Ascii));
}

// The pixels that differ between two graphs below their title row.
int CurvePixelsDiffering(const Framebuffer& a, const Framebuffer& b) {
    int n = 0;
    for (int y = 32; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
    return n;
}

// Once parts are kept, the As built graph is drawn of them and its title
// says so; without, it is the graph of the synthesised parts as ever.
TEST(ToolsOptimize, TheAsBuiltGraphShowsThePartsKept) {
    const OptimizeRun synthesised = RunOn(DefaultDesign(), "<F5> a");
    const OptimizeRun kept = RunOn(DefaultDesign(), "<F5> o <Enter> <Esc> <Space> <Space> y <F5> a");
    ASSERT_EQ(kept.lastState, "graph on screen");
    ASSERT_EQ(synthesised.lastState, "graph on screen");
    EXPECT_NE(GraphText(synthesised.run).find("As Built (dots: design)"), std::string::npos);
    EXPECT_NE(GraphText(kept.run).find("As Built, stored parts (dots: design)"), std::string::npos);
    EXPECT_GT(CurvePixelsDiffering(synthesised.run.LastGraph(), kept.run.LastGraph()), 0);
}

}  // namespace
}  // namespace orvane
