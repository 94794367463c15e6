#include "export/export_run.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "designfile/design_file.h"
#include "export/export_grid.h"
#include "export/sum_summary.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "plot/curve_rows.h"
#include "sim/sweeps.h"
#include "support/temp_folder.h"

namespace orvane::exporting {
namespace {

namespace fs = std::filesystem;

Design BuiltIn() { return designfile::BuiltInDesign(); }

// The values the graphs turn into screen rows, curve by curve, as the
// sweeps hand them over.
struct RowValues {
    std::array<std::vector<double>, kCurveCount> values;
};

RowValues GraphRowValues(const Design& design) {
    const Analysis analysis = DefaultAnalysis();
    CurveStore rows;
    std::vector<double> order;  // every value in the order the sweep gives them
    auto capture = [&](CurveQuantity, double v) -> std::uint16_t {
        order.push_back(v);
        return 0;
    };
    FrequencySweep(design, analysis, rows, capture);
    OffAxisSweep(design, analysis, rows, capture);
    // The curves the design has, each over the whole grid, in table order,
    // the on-axis ones first.
    RowValues values;
    std::size_t next = 0;
    for (bool offAxis : {false, true}) {
        for (const CurveInfo& info : kCurveTable) {
            if ((info.listeningAngle >= 0) != offAxis || !DesignHasCurve(design, info.curve)) continue;
            auto& curve = values.values[static_cast<std::size_t>(IndexOf(info.curve))];
            curve.assign(order.begin() + static_cast<long>(next),
                         order.begin() + static_cast<long>(next + kGridPoints));
            next += kGridPoints;
        }
    }
    EXPECT_EQ(next, order.size());
    return values;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(Export, ClassicGridHoldsTheValuesBehindTheGraphRows) {
    for (int ways : {2, 3}) {
        SCOPED_TRACE(ways);
        Design design = BuiltIn();
        design.threeWay = ways == 3;
        const RowValues rows = GraphRowValues(design);
        const DesignCurves curves = ComputeCurves(design, std::nullopt, std::nullopt);
        for (const CurveInfo& info : kCurveTable) {
            SCOPED_TRACE(info.name);
            // The Phase graph shows the phase of the acoustic sum as its file has it.
            const bool phase = info.graph == CurveGraph::kPhase;
            const std::span<const double> exported = phase ? curves.sweep[Curve::kListenerSum].phase
                                                        : curves.sweep[info.curve].level;
            const std::vector<double>& drawn = rows.values[static_cast<std::size_t>(IndexOf(info.curve))];
            ASSERT_EQ(exported.size(), drawn.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(Bits(exported[i]), Bits(drawn[i])) << i;
        }
    }
}

// Reads an FRD text back: the numbers of each line that is not a comment.
std::vector<std::array<double, 3>> ParseFrd(const std::string& text) {
    std::vector<std::array<double, 3>> points;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '*') continue;
        std::array<double, 3> p{};
        char* at = line.data();
        for (double& v : p) v = std::strtod(at, &at);
        EXPECT_EQ(*at, '\0') << line;
        points.push_back(p);
    }
    return points;
}

TEST(Export, FrdFilesReadBackToTheSameNumbersInAscendingFrequency) {
    const Design design = BuiltIn();
    const DesignCurves curves = ComputeCurves(design, 12, std::nullopt);
    const auto files = CurveFiles(curves.sweep, curves.polar, FileFormat::kFrd);
    ASSERT_EQ(files.size(), 17u);  // sixteen curves and the pattern
    for (int k = 0; k < kMagnitudeCurves; ++k) {
        const CurveInfo& info = kCurveTable[static_cast<std::size_t>(k)];
        const OutputFile& file = files[static_cast<std::size_t>(k)];
        SCOPED_TRACE(file.name);
        EXPECT_EQ(file.name, std::string(info.name) + ".frd");
        const auto points = ParseFrd(file.text);
        ASSERT_EQ(points.size(), curves.sweep.Frequencies().size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i][0], curves.sweep.Frequencies()[i]);
            EXPECT_EQ(points[i][1], curves.sweep[info.curve].level[i]);
            EXPECT_EQ(points[i][2], curves.sweep[info.curve].phase[i]);
            if (i > 0) {
                EXPECT_GT(points[i][0], points[i - 1][0]);
            }
        }
    }
    EXPECT_EQ(files[11].name, "listener-sum.frd");
    EXPECT_EQ(files[16].name, "polar.txt");
}

TEST(Export, GridOfNPointsAnOctaveRunsFrom10HzTo20kHz) {
    const std::vector<double> grid = ExportGrid(48);
    // 48 log2(2000) = 526.4 steps above 10 Hz.
    ASSERT_EQ(grid.size(), 527u);
    EXPECT_EQ(grid.front(), 10.0);
    EXPECT_LE(grid.back(), 20000.0);
    EXPECT_GT(grid.back() * std::exp2(1.0 / 48), 20000.0);
    EXPECT_NEAR(grid[48], 20.0, 1e-12);
    EXPECT_EQ(ExportGrid(std::nullopt).size(), 65u);
}

TEST(Export, ParallelCrossoverSectionsSumFlatAtFortyEightPointsAnOctave) {
    // The built-in three-way crossover is the parallel type, derived here at
    // full precision from its inputs (no derived table).
    std::string text = designfile::DesignText(BuiltIn());
    const auto from = text.find("[three_way.derived]");
    text.erase(from, text.find("# Geometry form") - from);
    const auto read = designfile::ReadDesign(text, "parallel.toml");
    ASSERT_TRUE(read.design) << read.error;
    const DesignCurves curves = ComputeCurves(*read.design, 48, std::nullopt);
    double worst = 0.0;
    for (double db : curves.sweep[Curve::kCrossoverSum].level) worst = std::max(worst, std::fabs(db));
    EXPECT_LT(worst, 1e-9);
}

TEST(Export, SummaryFindsTheLargestDepartureAndTheDeepestNotchInTheBand) {
    // Flat at 0 dB but for a 6 dB notch at 1 kHz and a 9 dB bump outside the band.
    const std::vector<double> f = {100, 200, 500, 1000, 2000, 10000, 15000};
    const std::vector<double> sum = {9, 1, 1, -5, 1, 2, -20};
    const SumSummary s = SummarizeSum(f, sum);
    EXPECT_EQ(s.points, 5);
    EXPECT_DOUBLE_EQ(s.meanDb, 0.0);
    EXPECT_DOUBLE_EQ(s.largestDeviationDb, 5.0);
    EXPECT_EQ(s.notchHz, 1000.0);
    EXPECT_DOUBLE_EQ(s.notchDepthDb, 5.0);
    EXPECT_EQ(SummaryLine("d.toml", {{"three_way.high_frequency", "3500"}}, s),
              "d.toml three_way.high_frequency=3500: sum within 5.00 dB of its 200 Hz-10 kHz "
              "mean 0.00 dB; deepest notch 5.00 dB at 1000.0 Hz");
    EXPECT_EQ(SummaryJson("d.toml", {}, s),
              "{\"design\":\"d.toml\",\"set\":{},\"band_hz\":[200,10000],\"mean_db\":0,"
              "\"largest_deviation_db\":5,\"notch_hz\":1000,\"notch_depth_db\":5}");
}

// The built tool, run in a temporary folder.
struct Tool {
    test::TempFolder folder{"orvane-export-test"};
    const fs::path& dir = folder.path;
    Tool() {
        EXPECT_FALSE(files::WriteFile(dir / "d.toml", designfile::DesignText(BuiltIn()), files::kDesignFile));
    }
    int Run(const std::string& args) const {
        const std::string command = "cd " + dir.string() + " && " + ORVANE_BINARY_DIR +
                                    "/orvane-export " + args + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& name) const {
        return files::ReadWholeFile(dir / name).text.value_or("(none)");
    }
};

TEST(ExportTool, WritesTheCurvesAndOneSummaryLine) {
    Tool tool;
    ASSERT_EQ(tool.Run("d.toml --out frd --set three_way.high_frequency=3500 --polar-frequency 1000"), 0)
        << tool.Text("stderr");
    const std::string line = tool.Text("stdout");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_EQ(line.rfind("d.toml three_way.high_frequency=3500: sum within ", 0), 0u) << line;
    EXPECT_EQ(std::distance(fs::directory_iterator(tool.dir / "frd"), {}), 17);
    EXPECT_NE(tool.Text("frd/polar.txt").find("at 1000 Hz"), std::string::npos);

    ASSERT_EQ(tool.Run("d.toml --out csv --format csv --grid 6 --summary json --parts 8"), 0)
        << tool.Text("stderr");
    EXPECT_EQ(tool.Text("stdout").rfind("{\"design\":\"d.toml\"", 0), 0u);
    for (const char* name : {"drivers.csv", "crossover.csv", "sum.csv", "off-axis.csv",
                             "polar.csv", "parts.txt", "crossover.cir"}) {
        EXPECT_TRUE(fs::exists(tool.dir / "csv" / name)) << name;
    }
    EXPECT_EQ(tool.Text("csv/sum.csv").substr(0, 52),
              "frequency_hz,listener-woofer_db,listener-woofer_degr");
}

TEST(ExportTool, RefusalsNameWhatIsWrongAndWriteNothing) {
    Tool tool;
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"d.toml --out x --set woofer.q=0", "woofer.q: 0 is refused; accepted: a number above 0"},
        {"d.toml --out x --set woofer.q", "--set"},
        {"d.toml --out x --grid 0", "--grid"},
        {"d.toml --out x --format txt", "--format"},
        {"d.toml --polar-frequency 0", "--polar-frequency"},
        {"d.toml --parts 8", "--parts needs --out DIR"},
        {"none.toml --out x", "none.toml: no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(tool.Run(c.args), 2);
        EXPECT_NE(tool.Text("stderr").find(c.message), std::string::npos) << tool.Text("stderr");
        EXPECT_EQ(tool.Text("stdout"), "");
        EXPECT_FALSE(fs::exists(tool.dir / "x"));
    }
}

// Links planted in the output folder, under a curve's name and under
// parts.txt, are replaced by the files; what they pointed at is untouched.
TEST(ExportTool, LinksInTheOutputFolderAreReplacedNeverFollowed) {
    Tool tool;
    fs::create_directories(tool.dir / "out");
    ASSERT_FALSE(files::WriteFile(tool.dir / "precious.txt", "precious", files::kDesignFile));
    for (const char* name : {"listener-sum.frd", "parts.txt"}) {
        fs::create_symlink(tool.dir / "precious.txt", tool.dir / "out" / name);
    }
    ASSERT_EQ(tool.Run("d.toml --out out --parts 8"), 0) << tool.Text("stderr");
    EXPECT_EQ(tool.Text("precious.txt"), "precious");
    for (const char* name : {"listener-sum.frd", "parts.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tool.dir / "out" / name))) << name;
    }
    EXPECT_EQ(tool.Text("out/parts.txt").find("precious"), std::string::npos);
}

// A design with electrical data and an impedance file writes the design as
// built without --parts and says what the file does not cover; a file the
// reader refuses stops the run with the key.
TEST(ExportTool, RealDriversWriteTheDesignAsBuilt) {
    Tool tool;
    Design design = BuiltIn();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, false};
    design.drivers.tweeter.measured.impedanceFile = "tw.zma";
    ASSERT_FALSE(files::WriteFile(tool.dir / "r.toml", designfile::DesignText(design), files::kDesignFile));
    std::string zma = "* Freq(Hz) Impedance(ohms) Phase(degrees)\n";
    for (double f = 40.0; f < 15000.0; f *= std::exp2(1.0 / 24)) {
        zma += std::to_string(f) + " " + std::to_string(5.0 + f * 1e-4) + " 3\n";
    }
    ASSERT_FALSE(files::WriteFile(tool.dir / "tw.zma", zma, files::kDesignFile));
    ASSERT_EQ(tool.Run("r.toml --out o --summary json"), 0) << tool.Text("stderr");
    for (const char* name : {"as-built-woofer.frd", "as-built-midrange.frd", "as-built-tweeter.frd",
                             "as-built-sum.frd", "impedance.zma", "impedance-woofer.zma",
                             "impedance-tweeter.zma"}) {
        EXPECT_TRUE(fs::is_regular_file(tool.dir / "o" / name)) << name;
    }
    EXPECT_FALSE(fs::exists(tool.dir / "o" / "impedance-midrange.zma"));
    EXPECT_NE(tool.Text("stdout").find("\"impedance\":{\"min_ohm\":"), std::string::npos);
    EXPECT_NE(tool.Text("stderr").find("tweeter.impedance_file (tw.zma) covers 40 Hz to "),
              std::string::npos)
        << tool.Text("stderr");
    ASSERT_FALSE(files::WriteFile(tool.dir / "tw.zma", "* nothing\n", files::kDesignFile));
    EXPECT_EQ(tool.Run("r.toml"), 2);
    EXPECT_EQ(tool.Text("stderr").rfind("orvane-export: tweeter.impedance_file: ", 0), 0u)
        << tool.Text("stderr");
}

// A file that cannot be written is named with the reason, and the run fails.
TEST(ExportTool, AFailedWriteNamesTheFileAndTheReason) {
    Tool tool;
    fs::create_directories(tool.dir / "out" / "driver-sum.frd");
    fs::create_directories(tool.dir / "parts" / "crossover.cir");
    ASSERT_FALSE(files::WriteFile(tool.dir / "file", "x", files::kDesignFile));
    // The status of a run that must fail, and what it said.
    const auto failing = [&](const std::string& args) {
        EXPECT_EQ(tool.Run(args), 2) << args;
        return tool.Text("stderr");
    };
    EXPECT_EQ(failing("d.toml --out out"), "orvane-export: cannot write out/driver-sum.frd: not a regular file\n");
    EXPECT_EQ(failing("d.toml --out parts --parts 8"),
              "orvane-export: --parts: cannot write parts/crossover.cir: not a regular file\n");
    EXPECT_EQ(failing("d.toml --out file/x"), "orvane-export: cannot create file/x: Not a directory\n");
    for (const auto& entry : fs::directory_iterator(tool.dir / "out")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left";
    }
}

}  // namespace
}  // namespace orvane::exporting
