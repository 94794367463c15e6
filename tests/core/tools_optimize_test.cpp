// The Tools window's Optimize, run through the real program: the first
// screen, the progress bar, ESC during the search, keeping the parts, and
// the As built graph drawn of the parts kept.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "designfile/stored_parts.h"
#include "files/file_writer.h"
#include "export/optimize_run.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "platform/render/text_graph.h"
#include "support/scripted_run.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// What the program held when it last asked for a key.
struct OptimizeRun {
    ScriptedRun run;
    std::string lastState;
    std::optional<designfile::StoredNetwork> stored;
    Design design;
};

OptimizeRun RunOn(const Design& design, const std::string& keys,
                  const std::optional<designfile::StoredNetwork>& stored = std::nullopt,
                  const std::string& file = "optimize.toml") {
    OptimizeRun r;
    ScriptRunOptions options;
    options.start = StartDesign{file, design, stored};  // never written
    options.beforeKey = [&r](const Program& p, std::string_view state) {
        r.lastState = state;
        r.stored = p.storedParts;
        r.design = p.design;
    };
    r.run = RunScript(keys, "vga", std::move(options));
    return r;
}

constexpr std::string_view kKinds[] = {"inductor", "capacitor", "resistor"};
constexpr std::string_view kWays[] = {"woofer", "midrange", "tweeter"};

// The built-in design's parts at F4's 8 ohm, each 10 % above its E12 value
// (so that they are not what the search or F4 would give), the first
// `locked` of them locked, stored for `inputs` (by default the fingerprint
// of the crossover they are made for) as parts of `series`.
designfile::StoredNetwork StoredParts(std::size_t locked, std::optional<std::string> inputs = std::nullopt,
                                      const std::string& series = "E12") {
    const network::PartsList list = network::MakePartsList(network::DesignSections(DefaultDesign()), {8, 8, 8});
    designfile::StoredNetwork stored{inputs.value_or(exporting::CrossoverInputsPrint(list)), {}};
    for (const network::SectionParts& s : list.sections) {
        for (const network::PartLine& part : s.parts) {
            stored.parts.push_back({std::string(kWays[static_cast<int>(s.section.driver)]),
                                    std::string(kKinds[static_cast<int>(part.exact.part)]),
                                    part.exact.placement == network::Placement::kSeries ? "series" : "shunt",
                                    part.rounded * 1.1, series, stored.parts.size() < locked});
        }
    }
    return stored;
}

// The first screen's value column (screen cells), row by row from its top.
constexpr int kFirstRow = 10;
constexpr int kValueColumn = 28;

// The first screen says what the run frees (the levels and the crossovers
// only when the [optimize] keys free them), the band and the bounds (the
// optimizer's own when not set), the target, F4's series and the start;
// ESC goes back with nothing searched and nothing kept; F1 shows its help.
TEST(ToolsOptimize, TheFirstScreenSaysWhatIsFreeAndEscGoesBack) {
    Design keyed = DefaultDesign();
    keyed.optimize.lowHz = 200.0;
    keyed.optimize.highHz = 8000.0;
    keyed.optimize.lowerFactor = 0.5;
    keyed.optimize.upperFactor = 2.0;
    keyed.optimize.freeLevels = true;
    keyed.optimize.freeCrossovers = true;
    keyed.optimize.targetFile = "target.frd";
    // The target file beside the design file, flat from 10 Hz to 20 kHz at
    // 3 points an octave.
    const test::TempFolder folder{"orvane-optimize-screen"};
    std::string frd;
    for (int k = 0; k <= 33; ++k) frd += std::to_string(10.0 * std::exp2(k / 3.0)) + " 90 0\n";
    ASSERT_FALSE(files::WriteFile(folder.File("target.frd"), frd, files::kOutputFile));
    const std::string keyedFile = folder.File("optimize.toml");
    Design window = DefaultDesign();
    window.optimize.targetCurve = TargetCurve::kListeningWindow;
    Design windowFile = keyed;
    windowFile.optimize.targetCurve = TargetCurve::kListeningWindow;
    const struct {
        const char* name;
        Design design;
        const char* keys;  // before F5
        std::optional<designfile::StoredNetwork> stored;
        std::string file;
        std::vector<std::string> values;
    } cases[] = {
        {"built-in", DefaultDesign(), "", std::nullopt, "optimize.toml",
         {"18 of 18 parts", "100 to 15000 Hz", "the designed response", "0.25 to 4 times the start",
          "E12", "the synthesised parts"}},
        {"keys set, E24 in F4", keyed, "<F4> <Enter*3> 3 <Enter> <Space>", std::nullopt, keyedFile,
         {"18 of 18 parts, levels, crossovers", "200 to 8000 Hz", "sum: target.frd",
          "0.5 to 2 times the start", "E24", "the synthesised parts"}},
        {"listening window", window, "", std::nullopt, "optimize.toml",
         {"18 of 18 parts", "100 to 15000 Hz", "listening window, as designed"}},
        {"listening window file", windowFile, "", std::nullopt, keyedFile,
         {"18 of 18 parts, levels, crossovers", "200 to 8000 Hz", "listening window: target.frd"}},
        {"two parts stored locked", DefaultDesign(), "", StoredParts(2), "optimize.toml",
         {"16 of 18 parts", "100 to 15000 Hz", "the designed response", "0.25 to 4 times the start",
          "E12", "the design's stored parts"}},
        {"stored E24 parts, E12 in F4", DefaultDesign(), "", StoredParts(0, std::nullopt, "E24"), "optimize.toml",
         {"18 of 18 parts", "100 to 15000 Hz", "the designed response", "0.25 to 4 times the start",
          "E24", "the design's stored parts"}},
        {"stale stored parts", DefaultDesign(), "", StoredParts(2, "0000000000000000"), "optimize.toml",
         {"18 of 18 parts", "100 to 15000 Hz", "the designed response", "0.25 to 4 times the start",
          "E12", "synthesised (the stored are stale)"}},
    };
    for (const auto& c : cases) {
        const OptimizeRun shown = RunOn(c.design, std::string(c.keys) + " <F5> o", c.stored, c.file);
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

        const OptimizeRun back = RunOn(c.design, std::string(c.keys) + " <F5> o <Space> <Esc>", c.stored, c.file);
        EXPECT_EQ(back.lastState, "menu bar") << c.name;
        EXPECT_FALSE(back.run.AnyScreenShowed("Optimizing")) << c.name;
        EXPECT_EQ(back.stored, c.stored) << c.name;
        EXPECT_EQ(back.design, c.design) << c.name;
    }
    // F1 shows the window's help; any key then brings the window back.
    const OptimizeRun help = RunOn(DefaultDesign(), "<F5> o <F1>");
    EXPECT_EQ(help.lastState, "help window");
    EXPECT_TRUE(help.run.AnyScreenShowed("Help: Optimize"));
    const OptimizeRun after = RunOn(DefaultDesign(), "<F5> o <F1> <Space>");
    EXPECT_EQ(after.lastState, "optimize settings");
}

// Octave weights set add a Weights row below the band: the octaves whose
// weight is not 1 while they fit the row, else how many they are.
TEST(ToolsOptimize, TheFirstScreenListsTheOctaveWeightsSet) {
    const struct {
        std::array<double, kOctaveBands> weights;
        std::string shown;
    } cases[] = {
        {{0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, "31.5 Hz: 0, 63 Hz: 0, 125 Hz: 0"},
        {{0, 0, 0, 1, 1, 1, 1, 1, 1, 2.5}, "4 octaves other than 1"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, "16000 Hz: 0"},
        {{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, "10 octaves other than 1"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "every octave 1"},
    };
    for (const auto& c : cases) {
        Design design = DefaultDesign();
        design.optimize.octaveWeights = c.weights;
        const OptimizeRun shown = RunOn(design, "<F5> o");
        ASSERT_EQ(shown.lastState, "optimize settings");
        const std::string row = shown.run.CellText(kFirstRow + 2, 0, kScreenColumns);
        EXPECT_NE(row.find("Weights"), std::string::npos) << shown.run.Dump();
        EXPECT_EQ(shown.run.CellText(kFirstRow + 2, kValueColumn, static_cast<int>(c.shown.size()) + 1),
                  c.shown + " ")
            << shown.run.Dump();
        EXPECT_EQ(shown.run.CellText(kFirstRow + 3, kValueColumn, 22), "the designed response ");
        EXPECT_NE(shown.run.CellText(kFirstRow + 7, 0, kScreenColumns).find("Enter starts, ESC goes back"),
                  std::string::npos)
            << shown.run.Dump();
    }
}

// The rows of a parts list under its title row.
std::string ListRows(const TextCells& cells) {
    const std::string text = ScreenText(cells);
    return text.substr(text.find('\n'));
}

// The first text screen of the run that showed `text`.
TextCells ScreenTitled(const ScriptedRun& run, std::string_view text) {
    for (const Presentation& p : run.console->Presentations()) {
        const auto* screen = std::get_if<TextPresentation>(&p);
        if (screen != nullptr && ScreenText(screen->cells).find(text) != std::string::npos) return screen->cells;
    }
    return {};
}

// The whole search with its bar, then the errors, the list and Y: the
// parts kept are those orvane-export --optimize finds for the design (the
// program runs the same search, with F4's impedances and series), and F4
// then lists them as the result's list did. A key typed while the search
// runs (x) answers nothing: it is discarded.
TEST(ToolsOptimize, TheBarRunsToTheEndAndYKeepsThePartsTheExportFinds) {
    const OptimizeRun r = RunOn(DefaultDesign(), "<F5> o <Enter> x <Space> <Space> y <F4> <Enter*4>");
    EXPECT_EQ(r.run.console->KeysDiscarded(), 1u);
    EXPECT_EQ(r.lastState, "parts list") << r.run.Dump();
    EXPECT_EQ(ListRows(r.run.Screen()), ListRows(ScreenTitled(r.run, "Optimized Parts:")));
    EXPECT_TRUE(r.run.AnyScreenShowed("Searching; ESC stops and keeps the best"));
    EXPECT_TRUE(r.run.AnyScreenShowed(" 64 evaluations; ESC stops"));
    EXPECT_TRUE(r.run.AnyScreenShowed("██████████"));  // the bar filled a fifth
    EXPECT_TRUE(r.run.AnyScreenShowed("Optimized: error"));
    EXPECT_TRUE(r.run.AnyScreenShowed("Optimized Parts:"));
    EXPECT_TRUE(r.run.AnyScreenShowed("Keep these parts in the design? (Y/N)"));

    const auto found = exporting::OptimizeDesign(DefaultDesign(), {8.0, 8.0, 8.0}, {}, std::nullopt, {}, 1);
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

// With the levels free, the message of the errors also says each way's
// level, and that of the sections that slid with the crossovers free.
TEST(ToolsOptimize, TheErrorsSayTheLevelsAndSlidesWhenTheyAreFree) {
    Design keyed = DefaultDesign();
    keyed.optimize.freeLevels = true;
    keyed.optimize.freeCrossovers = true;
    const OptimizeRun r = RunOn(keyed, "<F5> o <Enter> <Esc> <Space> <Space> n");
    EXPECT_TRUE(r.run.AnyScreenShowed("Levels")) << r.run.Dump();
    EXPECT_TRUE(r.run.AnyScreenShowed("tweeter 0.00 dB")) << r.run.Dump();  // into resistors: no pad
    EXPECT_TRUE(r.run.AnyScreenShowed("crossovers slid:")) << r.run.Dump();
}

// The search starts from the design's stored parts when they fit its
// crossover: the locked ones are kept as they are, the free ones moved.
TEST(ToolsOptimize, StoredPartsAreTheStartAndTheLockedOnesStay) {
    const designfile::StoredNetwork stored = StoredParts(2);
    const OptimizeRun r = RunOn(DefaultDesign(), "<F5> o <Enter> <Esc> <Space> <Space> y", stored);
    ASSERT_TRUE(r.stored.has_value()) << r.run.Dump();
    ASSERT_EQ(r.stored->parts.size(), stored.parts.size());
    std::size_t moved = 0;
    for (std::size_t k = 0; k < stored.parts.size(); ++k) {
        EXPECT_EQ(r.stored->parts[k].locked, k < 2) << k;
        if (k < 2) {
            EXPECT_EQ(r.stored->parts[k].value, stored.parts[k].value) << k;
        }
        moved += r.stored->parts[k].value != stored.parts[k].value ? 1 : 0;
    }
    EXPECT_GT(moved, 0u);
}

// A search that cannot be made is refused in one line and changes
// nothing: every stored part locked.
TEST(ToolsOptimize, EveryPartLockedIsRefusedAndChangesNothing) {
    const designfile::StoredNetwork stored = StoredParts(18);
    const OptimizeRun r = RunOn(DefaultDesign(), "<F5> o <Enter>", stored);
    EXPECT_EQ(r.lastState, "message box") << r.run.Dump();
    EXPECT_TRUE(r.run.AnyScreenShowed("Nothing optimized: every part is locked")) << r.run.Dump();
    EXPECT_TRUE(r.run.AnyScreenShowed("Free        0 of 18 parts"));
    EXPECT_FALSE(r.run.AnyScreenShowed("Optimized Parts:"));
    EXPECT_EQ(r.stored, stored);
}

// The [optimize] keys' refusals, the same as orvane-export's: a target
// file that does not cover the band (before the first screen) and bounds
// that exclude the start (when Enter starts the search).
TEST(ToolsOptimize, TheKeysRefusalsChangeNothing) {
    const test::TempFolder folder{"orvane-optimize-refusals"};
    std::string frd;
    for (int k = 0; k <= 18; ++k) frd += std::to_string(200.0 * std::exp2(k / 3.0)) + " 90\n";
    ASSERT_FALSE(files::WriteFile(folder.File("short.frd"), frd, files::kOutputFile));
    Design narrow = DefaultDesign();
    narrow.optimize.targetFile = "short.frd";
    Design bounds = DefaultDesign();
    bounds.optimize.lowerFactor = 1.5;
    const struct {
        Design design;
        const char* keys;
        const char* says;
    } cases[] = {
        {narrow, "<F5> o", "Nothing optimized: short.frd covers 200 Hz to 12800 Hz,"},
        {bounds, "<F5> o <Enter>", "Nothing optimized: the bounds 1.5x to 4x of the start"},
    };
    for (const auto& c : cases) {
        const designfile::StoredNetwork stored = StoredParts(0);
        const OptimizeRun r = RunOn(c.design, c.keys, stored, folder.File("d.toml"));
        EXPECT_EQ(r.lastState, "message box") << c.says << "\n" << r.run.Dump();
        EXPECT_TRUE(r.run.AnyScreenShowed(c.says)) << r.run.Dump();
        EXPECT_FALSE(r.run.AnyScreenShowed("Optimized Parts:"));
        EXPECT_EQ(r.stored, stored);
        EXPECT_EQ(r.design, c.design);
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
// says so (the Impedance graph's too); without, or with stored parts made
// for another crossover, it is the graph of the synthesised parts as ever.
TEST(ToolsOptimize, TheAsBuiltGraphShowsThePartsKept) {
    const OptimizeRun synthesised = RunOn(DefaultDesign(), "<F5> a");
    const OptimizeRun kept = RunOn(DefaultDesign(), "<F5> o <Enter> <Esc> <Space> <Space> y <F5> a");
    ASSERT_EQ(kept.lastState, "graph on screen");
    ASSERT_EQ(synthesised.lastState, "graph on screen");
    EXPECT_NE(GraphText(synthesised.run).find("As Built (dots: design)"), std::string::npos);
    EXPECT_NE(GraphText(kept.run).find("As Built, stored parts (dots: design)"), std::string::npos);
    EXPECT_GT(CurvePixelsDiffering(synthesised.run.LastGraph(), kept.run.LastGraph()), 0);

    const OptimizeRun stale = RunOn(DefaultDesign(), "<F5> a", StoredParts(0, "0000000000000000"));
    EXPECT_EQ(stale.run.LastGraph().Pixels(), synthesised.run.LastGraph().Pixels());
    const OptimizeRun impedance = RunOn(DefaultDesign(), "<F5> i", StoredParts(0));
    EXPECT_NE(GraphText(impedance.run).find("Impedance, stored parts (phase +-90)"), std::string::npos);
}

}  // namespace
}  // namespace orvane
