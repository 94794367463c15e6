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
#include "export/sum_refinement.h"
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
    const auto files = CurveFiles(design, curves.sweep, curves.polar, FileFormat::kFrd);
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

// The off-axis curves are named by their angle, in the file names, the CSV
// columns and the FRD headers (to 0.01 degree: the angles are kept in
// radians to six places).
TEST(Export, OffAxisCurvesAreNamedByTheirAngle) {
    const DesignCurves curves = ComputeCurves(BuiltIn(), std::nullopt, std::nullopt);
    const auto frd = CurveFiles(BuiltIn(), curves.sweep, curves.polar, FileFormat::kFrd);
    const struct {
        const char* name;
        const char* angleLine;
    } expected[] = {{"off-axis-0.frd", "* listening angle 0 degrees\n"},
                    {"off-axis-minus15.frd", "* listening angle -15 degrees\n"},
                    {"off-axis-15.frd", "* listening angle 15 degrees\n"},
                    {"off-axis-30.frd", "* listening angle 30 degrees\n"}};
    for (std::size_t k = 0; k < 4; ++k) {
        const OutputFile& file = frd[12 + k];
        EXPECT_EQ(file.name, expected[k].name);
        EXPECT_NE(file.text.find(expected[k].angleLine), std::string::npos) << file.text.substr(0, 120);
    }
    const auto csv = CurveFiles(BuiltIn(), curves.sweep, curves.polar, FileFormat::kCsv);
    ASSERT_EQ(csv[3].name, "off-axis.csv");
    EXPECT_EQ(csv[3].text.substr(0, csv[3].text.find('\n')),
              "frequency_hz,off-axis-0_db,off-axis-0_degrees,off-axis-minus15_db,"
              "off-axis-minus15_degrees,off-axis-15_db,off-axis-15_degrees,off-axis-30_db,"
              "off-axis-30_degrees");
}

TEST(Export, GridOfNPointsAnOctaveRunsFrom10HzTo20kHzExactly) {
    // 48 log2(2000) = 526.358 steps above 10 Hz: 527 points of the steady
    // steps, and 20 kHz after a last step of 0.358 of one.
    const std::vector<double> grid = ExportGrid(48);
    ASSERT_EQ(grid.size(), 528u);
    EXPECT_EQ(grid.front(), 10.0);
    EXPECT_NEAR(grid[48], 20.0, 1e-12);
    EXPECT_NEAR(grid[526], 10.0 * std::exp2(526.0 / 48), 1e-9);
    EXPECT_EQ(grid.back(), 20000.0);
    EXPECT_NEAR(std::log2(grid[527] / grid[526]) * 48, 0.358, 0.001);
    // One point an octave: 10, 20, ... 10240 Hz and 20 kHz.
    const std::vector<double> octaves = ExportGrid(1);
    ASSERT_EQ(octaves.size(), 12u);
    EXPECT_EQ(octaves[10], 10240.0);
    EXPECT_EQ(octaves[11], 20000.0);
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

// A model that answers at any frequency with the table's levels joined by
// straight lines in log frequency.
SumLevels Joined(std::vector<double> f, std::vector<double> levels) {
    return [f = std::move(f), levels = std::move(levels)](std::span<const double> at) {
        std::vector<double> out;
        for (double x : at) {
            std::size_t k = 1;
            while (k + 1 < f.size() && f[k] < x) ++k;
            const double t = std::log(x / f[k - 1]) / std::log(f[k] / f[k - 1]);
            out.push_back(levels[k - 1] + t * (levels[k] - levels[k - 1]));
        }
        return out;
    };
}

TEST(Export, SummaryFindsTheDeparturesTheDeepestNotchAndTheFallsInTheBand) {
    // Flat at 0 dB in the band but for a 6 dB notch at 1 kHz; below the band
    // the sum falls 4 dB, then 12 dB; a bump and a dip outside the band.
    const std::vector<double> f = {25, 50, 100, 200, 500, 1000, 2000, 10000, 15000};
    const std::vector<double> sum = {-12, -4, 9, 1, 1, -5, 1, 2, -20};
    const SumSummary s = SummarizeSum(f, sum, Band{}, Joined(f, sum));
    EXPECT_EQ(s.points, 5);
    EXPECT_DOUBLE_EQ(s.meanDb, 0.0);
    EXPECT_DOUBLE_EQ(s.largestDeviationDb, 5.0);
    EXPECT_DOUBLE_EQ(s.rmsDeviationDb, std::sqrt((1 + 1 + 25 + 1 + 4) / 5.0));
    ASSERT_TRUE(s.notch);
    EXPECT_NEAR(s.notch->hz, 1000.0, 1e-6);
    EXPECT_NEAR(s.notch->levelDb, -5.0, 1e-6);
    EXPECT_NEAR(s.notch->depthDb, 5.0, 1e-6);
    // On the straight lines: -3 dB 1/13 of the octave above 50 Hz, -6 and
    // -10 dB 3/4 and 1/4 of the octave above 25 Hz.
    ASSERT_TRUE(s.fallHz[0] && s.fallHz[1] && s.fallHz[2]);
    EXPECT_NEAR(*s.fallHz[0], 50.0 * std::exp2(1.0 / 13.0), 1e-9);
    EXPECT_NEAR(*s.fallHz[1], 25.0 * std::exp2(0.75), 1e-9);
    EXPECT_NEAR(*s.fallHz[2], 25.0 * std::exp2(0.25), 1e-9);
    EXPECT_EQ(SummaryLine("d.toml", {{"three_way.high_frequency", "3500"}}, s),
              "d.toml three_way.high_frequency=3500: sum within 5.00 dB of its 200 Hz-10 kHz "
              "mean 0.00 dB (RMS 2.53 dB); deepest notch 5.00 dB at 1000.0 Hz; -3 dB at 52.7 Hz, "
              "-6 dB at 42.0 Hz, -10 dB at 29.7 Hz");
    // The set values are numbers where the key holds a number (written as
    // JSON numbers whatever form they were typed in), strings where it holds
    // a word.
    const std::string json = SummaryJson("d.toml",
                                         {{"three_way.high_frequency", "3500.0"},
                                          {"woofer.polarity", "+1"},
                                          {"woofer.derived.resonance", "2.5e1"},
                                          {"woofer.system", "closed"}},
                                         s);
    EXPECT_EQ(json.substr(0, json.find("},")),
              "{\"design\":\"d.toml\",\"set\":{\"three_way.high_frequency\":3500,"
              "\"woofer.polarity\":1,\"woofer.derived.resonance\":25,\"woofer.system\":\"closed\"");

    // A band of its own, 40 to 150 Hz, where the sum only rises: no notch;
    // below the band only the 10 dB fall, since the sum is already 6.5 dB
    // under the mean at the band's lowest point.
    // (-10 dB: 4.5/8 of the octave above 25 Hz, 36.9 Hz.)
    const SumSummary rising = SummarizeSum(f, sum, Band{40, 150}, Joined(f, sum));
    EXPECT_EQ(rising.points, 2);
    EXPECT_DOUBLE_EQ(rising.meanDb, 2.5);
    EXPECT_FALSE(rising.notch);
    ASSERT_TRUE(rising.fallHz[2]);
    EXPECT_FALSE(rising.fallHz[0] || rising.fallHz[1]);
    EXPECT_EQ(SummaryJson("d.toml", {}, rising, {7, {{"extra", 1.5}, {"none", std::nullopt}}}),
              "{\"line\":7,\"design\":\"d.toml\",\"set\":{},\"band_hz\":[40,150],\"mean_db\":2.5,"
              "\"largest_deviation_db\":6.5,\"rms_deviation_db\":6.5,\"notch_hz\":null,"
              "\"notch_depth_db\":null,\"notch_level_db\":null,\"fall_3db_hz\":null,"
              "\"fall_6db_hz\":null,\"fall_10db_hz\":" + ExactNumber(*rising.fallHz[2]) +
                  ",\"extra\":1.5,\"none\":null}");
    EXPECT_NE(SummaryLine("d.toml", {}, rising).find("40 Hz-150 Hz mean 2.50 dB (RMS 6.50 dB); no notch; "
                                                     "-3 dB not found, -6 dB not found, -10 dB at 36.9 Hz"),
              std::string::npos) << SummaryLine("d.toml", {}, rising);
}

// The refinement against a model whose answers are known: a notch of
// 10 log10((ln(f/f0))^2 + m^2) dB, lowest (20 log10 m) at f0, and a slope
// of 40 dB a decade, 0 dB at 100 Hz.
TEST(Export, RefinementFindsTheModelsMinimumAndCrossingBetweenGridPoints) {
    const double f0 = 2977.0;
    const double m = 0.01;
    const SumLevels notch = [&](std::span<const double> at) {
        std::vector<double> out;
        for (double f : at) out.push_back(10.0 * std::log10(std::pow(std::log(f / f0), 2) + m * m));
        return out;
    };
    const LevelAt lowest = LowestBetween(notch, 2700.0, 3300.0);
    EXPECT_NEAR(lowest.hz, f0, f0 * 1e-5);
    EXPECT_NEAR(lowest.levelDb, -40.0, 1e-3);

    const SumLevels slope = [](std::span<const double> at) {
        std::vector<double> out;
        for (double f : at) out.push_back(40.0 * std::log10(f / 100.0));
        return out;
    };
    // -3 dB lies at 100 * 10^(-3/40) Hz.
    EXPECT_NEAR(CrossingBetween(slope, 80.0, 95.0, -3.0), 100.0 * std::pow(10.0, -3.0 / 40.0), 1e-9);
}

TEST(Export, RefinedNotchOfTheBuiltInDesignIsTheSameOnAnyGrid) {
    const Design design = BuiltIn();
    const SumSummary classic = ComputeCurves(design, std::nullopt, std::nullopt).summary;
    const SumSummary fine = ComputeCurves(design, 96, std::nullopt).summary;
    ASSERT_TRUE(classic.notch && fine.notch);
    // Near the 3 kHz crossover, where midrange and tweeter cancel; the grid's
    // lowest point alone (2990.7 Hz, 28.8 dB under the mean) misses it by 0.4 %.
    EXPECT_NEAR(classic.notch->hz, 2977.0, 1.0);
    EXPECT_NEAR(classic.notch->hz, fine.notch->hz, 0.005 * fine.notch->hz);
    EXPECT_NEAR(classic.notch->levelDb, fine.notch->levelDb, 0.05);
    // The depth is taken from the band's mean, which is the grid's.
    EXPECT_DOUBLE_EQ(classic.notch->depthDb, classic.meanDb - classic.notch->levelDb);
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
        {"d.toml --out x --set woofer.q=0", "woofer.q: 0 is refused; accepted: a number from 1e-30 to below 1e12"},
        {"d.toml --out x --set woofer.q", "--set"},
        {"d.toml --out x --grid 0", "--grid"},
        {"d.toml --out x --format txt", "--format"},
        {"d.toml --polar-frequency 0", "--polar-frequency"},
        {"d.toml --parts 8", "--parts needs --out DIR"},
        {"none.toml --out x", "none.toml: no such file"},
        {"--out x", "needs a design file DESIGN.toml or --built-in"},
        {"d.toml --built-in --out x", "--built-in takes no design file"},
        {"--built-in --out x --set woofer.q=0", "woofer.q: 0 is refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(tool.Run(c.args), 2);
        EXPECT_NE(tool.Text("stderr").find(c.message), std::string::npos) << tool.Text("stderr");
        EXPECT_EQ(tool.Text("stdout"), "");
        EXPECT_FALSE(fs::exists(tool.dir / "x"));
    }
}

// --built-in computes the built-in design without a file, and
// --write-design starts a file from the design computed, --set included;
// a file already there is never replaced.
TEST(ExportTool, TheBuiltInDesignNeedsNoFileAndStartsOne) {
    Tool tool;
    ASSERT_EQ(tool.Run("d.toml"), 0) << tool.Text("stderr");
    const std::string fromFile = tool.Text("stdout");
    ASSERT_EQ(tool.Run("--built-in --write-design new.toml"), 0) << tool.Text("stderr");
    EXPECT_EQ(tool.Text("stdout"), "built-in" + fromFile.substr(fromFile.find(':')));
    EXPECT_EQ(tool.Text("new.toml"), tool.Text("d.toml"));

    ASSERT_EQ(tool.Run("--built-in --set woofer.q=0.4 --write-design q.toml"), 0) << tool.Text("stderr");
    const std::string changed = tool.Text("stdout");
    EXPECT_EQ(changed.rfind("built-in woofer.q=0.4: ", 0), 0u) << changed;
    ASSERT_EQ(tool.Run("q.toml"), 0) << tool.Text("stderr");
    EXPECT_EQ("q.toml" + changed.substr(changed.find(':')), tool.Text("stdout"));
    EXPECT_NE(changed.substr(changed.find(':')), fromFile.substr(fromFile.find(':')));

    ASSERT_FALSE(files::WriteFile(tool.dir / "mine.toml", "# my notes\n", files::kDesignFile));
    EXPECT_EQ(tool.Run("--built-in --write-design mine.toml --out x"), 2);
    EXPECT_EQ(tool.Text("stderr"),
              "orvane-export: --write-design: mine.toml exists; it is not replaced\n");
    EXPECT_EQ(tool.Text("mine.toml"), "# my notes\n");
    EXPECT_FALSE(fs::exists(tool.dir / "x"));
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
    // Refused by the file's reader, at the file's line.
    EXPECT_EQ(tool.Text("stderr").rfind("orvane-export: tw.zma:1: no data", 0), 0u)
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
