#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/stored_parts.h"
#include "export/export_run.h"
#include "export/optimize_run.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "model/analysis.h"
#include "network/design_sections.h"
#include "sim/spin_curves.h"
#include "sim/sweeps.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane::exporting {
namespace {

// A two-way design with its drivers' electrical data, in a file.
std::string TwoWayFile(const test::TempFolder& folder, const OptimizeKeys& keys = {}) {
    Design design = designfile::BuiltInDesign();
    design.optimize = keys;
    design.threeWay = false;
    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5};
    design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5};
    const std::string path = folder.File("two-way.toml");
    EXPECT_FALSE(files::WriteFile(path, designfile::DesignText(design), files::kDesignFile));
    return path;
}

// --optimize --seed 7, and --save where `save` is not empty, with `set`'s
// overrides.
ExportResult Optimize(const std::string& file, const std::string& save,
                      std::vector<std::string> set = {}) {
    ExportRequest r;
    r.designFile = file;
    r.optimize = ExportRequest::Optimize{7, std::nullopt};
    if (!save.empty()) r.optimize->save = save;
    for (const std::string& s : set) r.overrides.push_back(*designfile::ParseOverride(s));
    return RunExport(r);
}

std::string Text(const std::string& path) { return *files::ReadWholeFile(path).text; }

std::string JsonOf(const std::string& file, const ExportResult& r) {
    SummaryExtras extras;
    extras.optimize = r.optimize;
    return SummaryJson(file, {}, r.summary, extras);
}

designfile::StoredNetwork StoredIn(const std::string& path) {
    return *designfile::ReadStoredNetwork(Text(path), path).network;
}

// Optimised and saved; read back, the stored parts are the start (their
// error is the rounded error found), the design is the same, and the same
// seed writes the same file.
TEST(OptimizeExport, SavesThePartsAndStartsFromThemAgain) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    const ExportResult first = Optimize(file, folder.File("a.toml"));
    ASSERT_EQ(first.error, "");
    ASSERT_TRUE(first.optimize);
    EXPECT_LT(first.optimize->roundedErrorDb, first.optimize->errorBeforeDb);
    EXPECT_LE(first.optimize->errorAfterDb, first.optimize->roundedErrorDb);
    EXPECT_GT(first.optimize->evaluations, 0);
    SummaryExtras extras;
    extras.impedance = first.impedance;
    extras.optimize = first.optimize;
    EXPECT_NE(SummaryJson(file, {}, first.summary, extras)
                  .find(",\"optimize\":{\"error_before_db\":"),
              std::string::npos);

    const auto saved = designfile::LoadDesignFile(folder.File("a.toml"));
    ASSERT_TRUE(saved.design) << saved.error;
    EXPECT_EQ(*saved.design, *designfile::LoadDesignFile(file).design);
    const auto stored = designfile::ReadStoredNetwork(Text(folder.File("a.toml")), "a.toml");
    ASSERT_TRUE(stored.network) << stored.error;
    EXPECT_EQ(stored.network->parts.size(), 8u);  // two fourth-order ladders

    const ExportResult again = Optimize(folder.File("a.toml"), folder.File("b.toml"));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.optimize->errorBeforeDb, first.optimize->roundedErrorDb);
    EXPECT_LE(again.optimize->roundedErrorDb, first.optimize->roundedErrorDb);
    EXPECT_EQ(again.notes, first.notes);

    EXPECT_EQ(Optimize(file, folder.File("c.toml")).error, "");
    EXPECT_EQ(Text(folder.File("a.toml")), Text(folder.File("c.toml")));
}

// Stored parts all locked are refused in one line, with nothing written;
// parts made for another crossover are set aside with a note.
TEST(OptimizeExport, RefusesLockedPartsAndSetsStaleOnesAside) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    ASSERT_EQ(Optimize(file, folder.File("a.toml")).error, "");
    const std::string text = Text(folder.File("a.toml"));

    std::string locked = text;
    for (auto at = locked.find("locked = false"); at != std::string::npos;
         at = locked.find("locked = false")) {
        locked.replace(at, 14, "locked = true");
    }
    ASSERT_FALSE(files::WriteFile(folder.File("locked.toml"), locked, files::kDesignFile));
    const ExportResult refused = Optimize(folder.File("locked.toml"), folder.File("out.toml"));
    EXPECT_EQ(refused.error, "--optimize: every part is locked: there is nothing to optimize");
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.toml")));

    std::string stale = text;
    const auto at = stale.find("inputs = \"", stale.find("[network.stored]"));
    stale[at + 10] = stale[at + 10] == '0' ? '1' : '0';
    ASSERT_FALSE(files::WriteFile(folder.File("stale.toml"), stale, files::kDesignFile));
    const ExportResult fresh = Optimize(folder.File("stale.toml"), "");
    EXPECT_EQ(fresh.error, "");
    ASSERT_FALSE(fresh.notes.empty());
    EXPECT_NE(fresh.notes.back().find("made for another crossover"), std::string::npos);
}

// An FRD file of the designed sum as the Sum graph draws it, `raised` dB
// above it, at 24 points an octave from 100 Hz to 15 kHz.
void WriteSumFile(const std::string& design, const std::string& path, double raised) {
    const Design d = *designfile::LoadDesignFile(design).design;
    std::vector<double> grid;
    for (int k = 0; k <= 173; ++k) grid.push_back(100.0 * std::exp2(k / 24.0));
    grid.push_back(15000.0);
    const CurveSweep sweep = SweepCurves(d, {grid, DefaultAnalysis().offAxisAngles, kOnAxisGraphs});
    std::string text = "* the designed sum\n";
    for (std::size_t i = 0; i < grid.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%.9g %.9f\n", grid[i],
                      sweep[Curve::kListenerSum].level[i] + raised);
        text += line;
    }
    ASSERT_FALSE(files::WriteFile(path, text, files::kOutputFile));
}

// An FRD file of the designed listening window as the spin set gives it,
// `raised` dB above it, on the same points as WriteSumFile.
void WriteWindowFile(const std::string& design, const std::string& path, double raised) {
    const Design d = *designfile::LoadDesignFile(design).design;
    std::vector<double> grid;
    for (int k = 0; k <= 173; ++k) grid.push_back(100.0 * std::exp2(k / 24.0));
    grid.push_back(15000.0);
    const SpinSet spin = SweepSpin(d, grid);
    std::string text = "* the designed listening window\n";
    for (std::size_t i = 0; i < grid.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%.9g %.9f\n", grid[i],
                      spin[SpinCurve::kListeningWindow][i] + raised);
        text += line;
    }
    ASSERT_FALSE(files::WriteFile(path, text, files::kOutputFile));
}

// target_curve = "listening_window": the sum's error is another than on
// the axis, a target file then means the window (the designed window at
// another level is the designed target, while the axis's own file is not),
// "on_axis" is the default, and a choice it does not know is refused.
TEST(OptimizeExport, TheListeningWindowIsATargetCurve) {
    test::TempFolder folder{"orvane-optimize-window-test"};
    const std::string file = TwoWayFile(folder);
    WriteWindowFile(file, folder.File("window.frd"), 83.0);
    WriteSumFile(file, folder.File("axis.frd"), 83.0);
    const std::string window = "optimize.target_curve=\"listening_window\"";
    const ExportResult axis = Optimize(file, "");
    const ExportResult onAxis = Optimize(file, "", {"optimize.target_curve=\"on_axis\""});
    const ExportResult designed = Optimize(file, "", {window});
    const ExportResult filed = Optimize(file, "", {window, "optimize.target_file=\"window.frd\""});
    const ExportResult axisFile = Optimize(file, "", {window, "optimize.target_file=\"axis.frd\""});
    for (const ExportResult* r : {&axis, &onAxis, &designed, &filed, &axisFile}) {
        ASSERT_EQ(r->error, "");
        ASSERT_TRUE(r->optimize);
    }
    EXPECT_EQ(onAxis.optimize->errorBeforeDb, axis.optimize->errorBeforeDb);
    EXPECT_NE(designed.optimize->errorBeforeDb, axis.optimize->errorBeforeDb);
    EXPECT_NEAR(filed.optimize->errorBeforeDb, designed.optimize->errorBeforeDb, 1e-5);
    EXPECT_NEAR(filed.optimize->roundedErrorDb, designed.optimize->roundedErrorDb, 1e-3);
    EXPECT_GT(std::fabs(axisFile.optimize->errorBeforeDb - designed.optimize->errorBeforeDb), 0.01);
    EXPECT_LT(designed.optimize->roundedErrorDb, designed.optimize->errorBeforeDb);

    const ExportResult bad = Optimize(file, folder.File("out.toml"), {"optimize.target_curve=\"off_axis\""});
    EXPECT_NE(bad.error.find("target_curve"), std::string::npos) << bad.error;
    EXPECT_FALSE(bad.optimize);
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.toml")));
}

// The [optimize] keys, also through --set: a target file named from the
// design file's folder that is the designed sum at another level is the
// designed target; a band it does not cover, bounds that exclude the start
// and an empty band are each refused in one line, with nothing written.
TEST(OptimizeExport, TakesTheOptimizeKeysAndRefusesWhatCannotBe) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    WriteSumFile(file, folder.File("target.frd"), 83.0);
    const ExportResult designed = Optimize(file, "");
    const ExportResult filed = Optimize(file, "", {"optimize.target_file=\"target.frd\""});
    ASSERT_EQ(filed.error, "");
    EXPECT_NEAR(filed.optimize->errorBeforeDb, designed.optimize->errorBeforeDb, 1e-5);
    EXPECT_NEAR(filed.optimize->roundedErrorDb, designed.optimize->roundedErrorDb, 1e-3);

    const ExportResult narrow = Optimize(file, "", {"optimize.low_hz=400", "optimize.high_hz=4000"});
    ASSERT_EQ(narrow.error, "");
    EXPECT_NE(narrow.optimize->errorBeforeDb, designed.optimize->errorBeforeDb);
    // Octave weights through --set: the points outside 354 to 5657 Hz left out.
    const ExportResult weighted = Optimize(file, "", {"optimize.octave_weights=[0,0,0,0,1,1,1,1,0,0]"});
    ASSERT_EQ(weighted.error, "");
    EXPECT_NE(weighted.optimize->errorBeforeDb, designed.optimize->errorBeforeDb);

    const struct {
        std::vector<std::string> set;
        std::string says;
    } refused[] = {
        {{"optimize.target_file=\"target.frd\"", "optimize.low_hz=50"},
         "--optimize: target.frd covers 100 Hz to 15000 Hz, not the band 50 Hz to 15000 Hz"},
        {{"optimize.target_file=\"none.frd\""},
         "--optimize: optimize.target_file: \"none.frd\" is not there (" + folder.File("none.frd") + ")"},
        {{"optimize.lower_factor=1.5"}, "--optimize: the bounds 1.5x to 4x of the start exclude the start"},
        {{"optimize.upper_factor=0.8"}, "--optimize: the bounds 0.25x to 0.8x of the start exclude the start"},
        {{"optimize.low_hz=2000", "optimize.high_hz=1000"},
         "--optimize: the band 2000 Hz to 1000 Hz is empty: optimize.low_hz must be below optimize.high_hz"},
        {{"optimize.low_hz=400", "optimize.high_hz=4000", "optimize.octave_weights=[1,1,1,0,0,0,0,0,1,1]"},
         "--optimize: optimize.octave_weights: every octave of the band 400 Hz to 4000 Hz weighs 0: "
         "there is nothing to fit"},
    };
    for (const auto& c : refused) {
        const ExportResult r = Optimize(file, folder.File("out.toml"), c.set);
        EXPECT_EQ(r.error, c.says);
        EXPECT_FALSE(r.optimize);
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.toml"))) << c.says;
    }
}

// The program: a target file's notes said once; a refusal is one line on
// stderr with a non-zero status, and --save writes nothing.
TEST(OptimizeExport, TheToolSaysNotesOnceAndARefusalInOneLine) {
    test::TempFolder folder{"orvane-optimize-tool"};
    const std::string file = TwoWayFile(folder);
    WriteSumFile(file, folder.File("target.frd"), 0.0);
    std::string text = *files::ReadWholeFile(folder.File("target.frd")).text;
    const auto second = text.find('\n', text.find('\n') + 1) + 1;
    text.insert(second, text.substr(second, text.find('\n', second) + 1 - second));
    ASSERT_FALSE(files::WriteFile(folder.File("target.frd"), text, files::kOutputFile));
    const std::string tool = std::string(ORVANE_BINARY_DIR) + "/orvane-export";
    const test::ToolRun taken =
        test::RunTool({tool, file, "--optimize", "--set", "optimize.target_file=\"target.frd\""}, folder.path);
    EXPECT_EQ(taken.status, 0) << taken.err;
    const std::string note = "orvane-export: --optimize: optimize.target_file: " + folder.File("target.frd") +
                             ":4: 1 repeated frequency dropped, the first of each kept (102.93 Hz first)\n";
    EXPECT_EQ(taken.err.find(note), taken.err.size() - note.size()) << taken.err;  // once, and last
    const test::ToolRun refused = test::RunTool(
        {tool, file, "--optimize", "--set", "optimize.lower_factor=2", "--save", "out.toml"}, folder.path);
    EXPECT_EQ(refused.status, 2);
    const std::string refusal = "orvane-export: --optimize: the bounds 2x to 4x of the start exclude the start\n";
    EXPECT_EQ(refused.err.find(refusal), refused.err.size() - refusal.size()) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.toml")));
}

// With --out and --parts, the parts list, the netlist and the as-built
// curves are of the parts found: the netlist holds the saved values.
TEST(OptimizeExport, ThePartsFilesAreOfTheOptimisedParts) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    auto request = [&](bool optimize, const char* out) {
        ExportRequest r;
        r.designFile = file;
        r.out = folder.File(out);
        r.partsOhms = "8";
        if (optimize) r.optimize = ExportRequest::Optimize{7, folder.File("a.toml")};
        return RunExport(r);
    };
    ASSERT_EQ(request(true, "optimized").error, "");
    ASSERT_EQ(request(false, "synthesised").error, "");
    const std::string netlist = Text(folder.File("optimized") + "/crossover.cir");
    EXPECT_EQ(netlist.rfind("* Passive crossover, E12 values\n", 0), 0u) << netlist;
    const auto stored = designfile::ReadStoredNetwork(Text(folder.File("a.toml")), "a.toml");
    ASSERT_TRUE(stored.network) << stored.error;
    for (const designfile::StoredPart& p : stored.network->parts) {
        char value[40];
        std::snprintf(value, sizeof value, " %.12g\n", p.value);
        EXPECT_NE(netlist.find(value), std::string::npos) << p.kind << " " << value;
    }
    EXPECT_NE(Text(folder.File("optimized") + "/parts.txt"), Text(folder.File("synthesised") + "/parts.txt"));
    EXPECT_NE(Text(folder.File("optimized") + "/as-built-sum.frd"),
              Text(folder.File("synthesised") + "/as-built-sum.frd"));
}

// --parts of a design file that stores its parts: the files are of those
// parts while they fit the crossover (as F4 lists them); when the crossover
// has changed, of the parts synthesised afresh, and a note says so.
TEST(OptimizeExport, PartsOfAFileStoringItsPartsAreThoseWhileTheyFit) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string file = TwoWayFile(folder);
    auto run = [&](const std::string& design, const char* out, bool optimize,
                   std::vector<std::string> set = {}) {
        ExportRequest r;
        r.designFile = design;
        r.out = folder.File(out);
        r.partsOhms = "8";
        if (optimize) r.optimize = ExportRequest::Optimize{7, folder.File("a.toml")};
        for (const std::string& s : set) r.overrides.push_back(*designfile::ParseOverride(s));
        return RunExport(r);
    };
    ASSERT_EQ(run(file, "optimized", true).error, "");
    const ExportResult stored = run(folder.File("a.toml"), "stored", false);
    ASSERT_EQ(stored.error, "");
    for (const char* name : {"/parts.txt", "/crossover.cir", "/as-built-sum.frd"}) {
        EXPECT_EQ(Text(folder.File("stored") + name), Text(folder.File("optimized") + name)) << name;
    }
    const std::vector<std::string> moved{"two_way.frequency=3500"};
    const ExportResult stale = run(folder.File("a.toml"), "stale", false, moved);
    ASSERT_EQ(stale.error, "");
    ASSERT_EQ(run(file, "fresh", false, moved).error, "");
    EXPECT_EQ(Text(folder.File("stale") + "/parts.txt"), Text(folder.File("fresh") + "/parts.txt"));
    EXPECT_NE(std::find_if(stale.notes.begin(), stale.notes.end(),
                           [](const std::string& n) { return n.find("made for another crossover") != n.npos; }),
              stale.notes.end());
}

// Levels and crossovers free: a way may get a pad the synthesis did not
// make, which is stored, taken as the start again and listed by F4; a
// locked part makes its section slide, said in the summary; the stored
// parts' fingerprint is that of the design's crossover inputs throughout.
TEST(OptimizeExport, FreeLevelsAndCrossoversKeepTheirPadsAndSayWhatSlid) {
    test::TempFolder folder{"orvane-optimize-test"};
    const std::string plain = TwoWayFile(folder);
    ASSERT_EQ(Optimize(plain, folder.File("plain.toml")).error, "");
    OptimizeKeys keys;
    keys.freeLevels = true;
    keys.freeCrossovers = true;
    const std::string file = TwoWayFile(folder, keys);
    const ExportResult first = Optimize(file, folder.File("a.toml"));
    ASSERT_EQ(first.error, "");
    EXPECT_NE(OptimizeLine(*first.optimize).find("; levels woofer "), std::string::npos);
    EXPECT_NE(JsonOf(file, first).find(",\"ways\":[{\"way\":\"woofer\",\"level_db\":"),
              std::string::npos);
    const designfile::StoredNetwork stored = StoredIn(folder.File("a.toml"));
    EXPECT_EQ(stored.inputs, StoredIn(folder.File("plain.toml")).inputs);
    // The synthesis gives this design no pad; each way gets one here.
    ASSERT_EQ(stored.parts.size(), 12u);
    for (std::size_t k : {4u, 10u}) {
        EXPECT_EQ(stored.parts[k].way, k == 4 ? "woofer" : "tweeter");
        EXPECT_EQ(stored.parts[k].kind, "resistor");
        EXPECT_EQ(stored.parts[k].placement, "series");
        EXPECT_EQ(stored.parts[k + 1].placement, "shunt");
    }

    Design design = *designfile::LoadDesignFile(file).design;
    network::PartsList list = network::MakePartsList(network::DesignSections(design), {8, 8, 8});
    ASSERT_EQ(TakeStoredParts(list, stored), StoredFit::kTaken);
    ASSERT_EQ(list.sections[1].parts.size(), 6u);
    EXPECT_EQ(list.sections[0].parts[5].name, "R2");
    EXPECT_EQ(list.sections[1].parts[0].name, "C3");
    EXPECT_EQ(list.sections[1].parts[4].name, "R3");
    EXPECT_EQ(list.sections[1].parts[5].rounded, stored.parts[11].value);

    std::string text = Text(folder.File("a.toml"));
    text.replace(text.find("locked = false"), 14, "locked = true");  // the woofer's first coil
    ASSERT_FALSE(files::WriteFile(folder.File("locked.toml"), text, files::kDesignFile));
    const ExportResult again = Optimize(folder.File("locked.toml"), folder.File("b.toml"));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.notes, first.notes);  // no word of stored parts set aside
    EXPECT_EQ(again.optimize->errorBeforeDb, first.optimize->roundedErrorDb);
    EXPECT_NE(OptimizeLine(*again.optimize).find("crossovers slid: woofer "), std::string::npos)
        << OptimizeLine(*again.optimize);
    EXPECT_NE(JsonOf(file, again).find("\"slid\":true,\"low_pass_hz\":"), std::string::npos)
        << JsonOf(file, again);
    EXPECT_EQ(StoredIn(folder.File("b.toml")).inputs, stored.inputs);
}

// The phase weighted in: the summary says the phase error near the
// crossover before and rounded, and the search lowered it.
TEST(OptimizeExport, SaysThePhaseErrorWhenItIsWeightedIn) {
    test::TempFolder folder{"orvane-optimize-test"};
    OptimizeKeys keys;
    keys.phaseWeight = 1.0;
    const std::string file = TwoWayFile(folder, keys);
    const ExportResult r = Optimize(file, "");
    ASSERT_EQ(r.error, "");
    EXPECT_NE(OptimizeLine(*r.optimize).find("; phase near the crossovers "), std::string::npos);
    const std::string json = JsonOf(file, r);
    auto numberAfter = [&json](const std::string& key) {
        const std::string member = "\"" + key + "\":";
        const auto at = json.find(member);
        return at == std::string::npos ? -1.0 : std::stod(json.substr(at + member.size()));
    };
    EXPECT_GT(numberAfter("phase_before_deg"), 10.0) << json;
    EXPECT_LT(numberAfter("phase_rounded_deg"), numberAfter("phase_before_deg")) << json;
    EXPECT_GE(numberAfter("phase_rounded_deg"), 0.0) << json;
    EXPECT_EQ(json.find("\"ways\""), std::string::npos);  // neither levels nor crossovers free
}

TEST(OptimizeExport, ABadStoredPartIsRefusedWithItsLine) {
    const std::string text = std::string("format = 1\n") +
                             "[network.stored]\ninputs = \"x\"\n[[network.stored.parts]]\n"
                             "way = \"woofer\"\nkind = \"coil\"\nplacement = \"series\"\n"
                             "value = 1e-3\nseries = \"E12\"\n";
    const auto read = designfile::ReadStoredNetwork(text, "d.toml");
    EXPECT_FALSE(read.network);
    EXPECT_EQ(read.error,
              "d.toml:6: network.stored.parts[1].kind: not one of inductor, capacitor, resistor");
}

}  // namespace
}  // namespace orvane::exporting
