// The last guard of the export: a text holding a number that is not finite
// is found, with its line and the word as written.

#include "export/finite_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/curve_files.h"
#include "export/export_run.h"
#include "files/file_writer.h"
#include "model/design.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane::exporting {
namespace {

TEST(FiniteText, FindsEverySpellingOfANumberThatIsNotFinite) {
    struct Case {
        const char* text;
        int line;  // 0: nothing found
        const char* word;
    };
    const Case cases[] = {
        {"* Orvane crossover-low\n10 -300 -nan\n", 2, "-nan"},
        {"10 -300 nan\n", 1, "nan"},
        {"frequency_hz,a_db\n10,inf\n", 2, "inf"},
        {"10,-inf,3\n", 1, "-inf"},
        {"10 +Infinity 3\n", 1, "+Infinity"},
        {"{\"mean_db\":NaN}", 1, "NaN"},
        {"10 nan(0x8000) 1\n", 1, "nan"},
        {"a\nb\n    L1  series         ? mH         ? mH\n", 3, "?"},
        {"Woofer low-pass, 8.00 ohm, connect normally, E12 departs ? dB\n", 1, "?"},
        // Words that only hold the letters, and every finite spelling.
        {"* infinite.frd information nanometre Banana inflow\n", 0, ""},
        {"10 -300 0\n1e308 -1e-308 4.9e-324 1.600e-6 mohm 15e-6 dB\n", 0, ""},
        {"Woofer low-pass: no passive ladder: its gain of 1.2 is above the 1.067 (1.02 dB short)\n", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = FindNotFinite("f.frd", c.text);
        if (c.line == 0) {
            EXPECT_FALSE(found) << found->word;
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->line, c.line);
        EXPECT_EQ(found->word, c.word);
        EXPECT_EQ(found->file, "f.frd");
    }
    EXPECT_EQ(NotFiniteText({"listener-sum.frd", 4, "-nan"}),
              "listener-sum.frd: line 4 holds -nan, not a finite number; not written");
}

// Whether a text holds a non-finite number, read independently of the
// guard: a word of letters n-a-n or i-n-f (any sign, any case), or a lone "?".
bool HoldsNotANumber(const std::string& text) {
    static const std::regex bad(R"((^|[\s,:\[\]{}"])[-+]?(nan|inf|infinity)($|[\s,:\[\]{}"(])|(^|\s)\?(\s|$))",
                                std::regex::icase);
    return std::regex_search(text, bad);
}

// A three-way design whose parallel gain overflows the band-pass (as a
// design file's derived table could once make it): its curve texts hold
// infinities, and the guard finds them before anything is written.
TEST(FiniteText, TheGuardFindsTheInfinitiesOfAnOverflowingDesignsCurves) {
    Design design = DefaultDesign();
    design.crossover.threeWayParallelGain = 1e300;
    const DesignCurves curves = ComputeCurves(design, std::nullopt, std::nullopt);
    const std::vector<OutputFile> files = CurveFiles(design, curves.sweep, curves.polar, FileFormat::kFrd);
    bool anyBad = false;
    for (const OutputFile& f : files) anyBad = anyBad || HoldsNotANumber(f.text);
    ASSERT_TRUE(anyBad) << "the design no longer overflows; choose another";
    const auto found = FindNotFiniteIn(files);
    ASSERT_TRUE(found);
    EXPECT_TRUE(HoldsNotANumber(found->word)) << found->word;
}

// Values so small or so large that the design's numbers stop being finite.
// Whatever refuses them (the design file or the export's guard), the tool
// either succeeds with no such number in anything it printed or wrote, or
// fails with exit status 2 and a reason, printing no summary.
TEST(FiniteText, AnExportOfExtremeValuesNeverWritesANumberThatIsNotFinite) {
    namespace fs = std::filesystem;
    const test::TempFolder folder("orvane-finite-text-test");
    ASSERT_FALSE(files::WriteFile(folder.path / "d.toml", designfile::DesignText(DefaultDesign()),
                                  files::kDesignFile));
    const char* mutants[] = {
        "three_way.derived.parallel_gain=1e300", "three_way.low_frequency=1e-300",
        "tweeter.q=5e-324",                      "woofer.vb=1e-308",
        "tweeter.resonance=1e-300",              "three_way.derived.polynomial_a=[1.0,1e200,4,2.8,1]",
        "two_way.frequency=1e-300",              "woofer.roll_off_frequency=1e-300",
    };
    for (const char* mutant : mutants) {
        for (const char* ways : {"configuration.ways=3", "configuration.ways=2"}) {
            SCOPED_TRACE(std::string(mutant) + " " + ways);
            fs::remove_all(folder.path / "out");
            const test::ToolRun run = test::RunTool(
                {std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--set", mutant, "--set",
                 ways, "--out", "out", "--parts", "8", "--summary", "json"},
                folder.path);
            ASSERT_TRUE(run.status == 0 || run.status == 2) << run.status << run.err;
            EXPECT_FALSE(HoldsNotANumber(run.out)) << run.out;
            if (run.status == 2) {
                EXPECT_NE(run.err.find("orvane-export: "), std::string::npos);
            } else {
                // Nothing but the line that says what the switch to two ways took.
                EXPECT_TRUE(run.err.empty() || run.err.rfind("orvane-export: --set ", 0) == 0) << run.err;
                EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), run.err.empty() ? 0 : 1);
                EXPECT_FALSE(HoldsNotANumber(run.err)) << run.err;
            }
            if (!fs::exists(folder.path / "out")) continue;
            for (const auto& entry : fs::directory_iterator(folder.path / "out")) {
                EXPECT_FALSE(HoldsNotANumber(test::FileBytes(entry.path()))) << entry.path();
            }
        }
    }
}

}  // namespace
}  // namespace orvane::exporting
