#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/export_grid.h"
#include "files/file_writer.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane::exporting {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) fields.push_back(field);
    return fields;
}

std::vector<std::string> Lines(const std::string& text) { return Split(text, '\n'); }

// The number after "KEY": in a JSON text.
double JsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return NAN;
    return std::stod(json.substr(at + key.size() + 3));
}

struct SpinRun {
    test::TempFolder folder{"orvane-spin-test"};
    test::ToolRun run;
    explicit SpinRun(const std::string& grid) {
        EXPECT_FALSE(files::WriteFile(folder.path / "d.toml",
                                      designfile::DesignText(designfile::BuiltInDesign()),
                                      files::kDesignFile));
        run = test::RunTool({std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--spin",
                             "--out", "out", "--grid", grid, "--summary", "json"},
                            folder.path);
    }
    std::string Text(const std::string& name) const { return test::FileBytes(folder.path / "out" / name); }
};

// The set as one table, each curve as an FRD file holding the table's
// column, the map as a grid of angles by frequencies, and the summary's
// directivity object the mean of the index columns from 500 Hz to 10 kHz.
TEST(SpinExport, FilesHoldTheSetTheMapAndTheSummarysMeans) {
    const SpinRun spin("48");
    ASSERT_EQ(spin.run.status, 0) << spin.run.err;
    const std::vector<double> grid = ExportGrid(48);

    const std::vector<std::string> table = Lines(spin.Text("spin.csv"));
    ASSERT_EQ(table.size(), grid.size() + 1);
    EXPECT_EQ(table[0],
              "frequency_hz,on-axis_db,listening-window_db,early-reflections_db,sound-power_db,"
              "in-room_db,sp-di_db,er-di_db");
    const char* names[] = {"on-axis", "listening-window", "early-reflections", "sound-power",
                           "in-room", "sp-di", "er-di"};
    double spSum = 0.0;
    double erSum = 0.0;
    int inBand = 0;
    for (int c = 0; c < 7; ++c) {
        std::vector<std::string> frd;
        for (const std::string& line : Lines(spin.Text("spin-" + std::string(names[c]) + ".frd"))) {
            if (line.empty() || line[0] != '*') frd.push_back(line);
        }
        ASSERT_EQ(frd.size(), grid.size()) << names[c];
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const std::vector<std::string> row = Split(table[i + 1], ',');
            ASSERT_EQ(row.size(), 8u);
            EXPECT_EQ(frd[i], row[0] + " " + row[static_cast<std::size_t>(c) + 1]) << names[c];
            EXPECT_TRUE(std::isfinite(std::stod(row[static_cast<std::size_t>(c) + 1])));
            const double f = std::stod(row[0]);
            if (c == 0 && f >= 500.0 && f <= 10000.0) {
                spSum += std::stod(row[6]);
                erSum += std::stod(row[7]);
                ++inBand;
            }
        }
    }

    const std::vector<std::string> map = Lines(spin.Text("polar-map.csv"));
    ASSERT_EQ(map.size(), grid.size() + 1);
    const std::vector<std::string> angles = Split(map[0], ',');
    ASSERT_EQ(angles.size(), 74u);
    EXPECT_EQ(angles[1], "-180");
    EXPECT_EQ(angles[37], "0");
    EXPECT_EQ(angles[73], "180");
    // The map's 0 degrees is the set's on-axis curve.
    for (std::size_t i = 1; i < map.size(); ++i) {
        EXPECT_EQ(Split(map[i], ',').size(), 74u);
        EXPECT_EQ(Split(map[i], ',')[37], Split(table[i], ',')[1]);
    }

    const std::string& json = spin.run.out;
    EXPECT_NE(json.find("\"directivity\":{\"band_hz\":[500,10000],"), std::string::npos) << json;
    EXPECT_EQ(JsonNumber(json, "points"), inBand);
    EXPECT_NEAR(JsonNumber(json, "sp_di_db"), spSum / inBand, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "er_di_db"), erSum / inBand, 1e-9);
}

// A batch's opt-in figure gives the same means as the single run's object.
TEST(SpinExport, DirectivityFigureOfABatchIsTheSummarysObject) {
    const SpinRun spin("48");
    ASSERT_EQ(spin.run.status, 0) << spin.run.err;
    const test::ToolRun batch = test::RunTool(
        {std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--grid", "48", "--figures",
         "directivity", "--summary", "json"},
        spin.folder.path);
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(JsonNumber(batch.out, "sp_di_db"), JsonNumber(spin.run.out, "sp_di_db"));
    EXPECT_EQ(JsonNumber(batch.out, "er_di_db"), JsonNumber(spin.run.out, "er_di_db"));
    EXPECT_EQ(batch.out.find("\"directivity\":{"), std::string::npos);
}

// The classic grid's set has 65 rows, and a run without --spin writes none
// of it and no directivity object.
TEST(SpinExport, ClassicGridAndNoSpin) {
    const SpinRun spin("classic");
    ASSERT_EQ(spin.run.status, 0) << spin.run.err;
    EXPECT_EQ(Lines(spin.Text("spin.csv")).size(), 66u);

    const test::ToolRun plain = test::RunTool(
        {std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--out", "plain", "--summary",
         "json"},
        spin.folder.path);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("directivity"), std::string::npos);
    EXPECT_FALSE(fs::exists(spin.folder.path / "plain" / "spin.csv"));
    EXPECT_FALSE(fs::exists(spin.folder.path / "plain" / "polar-map.csv"));

    // --dsp writes in place of the curves: with --spin the set would be lost.
    const test::ToolRun both = test::RunTool(
        {std::string(ORVANE_BINARY_DIR) + "/orvane-export", "d.toml", "--spin", "--dsp", "csv",
         "--out", "both"},
        spin.folder.path);
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--spin and --dsp"), std::string::npos) << both.err;
    EXPECT_FALSE(fs::exists(spin.folder.path / "both"));
}

}  // namespace
}  // namespace orvane::exporting
