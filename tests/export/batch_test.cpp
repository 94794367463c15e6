// A batch through the real orvane-export: the same figures and files as
// separate runs, in order for any number of threads; refusals by line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/batch_lines.h"
#include "files/file_writer.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace orvane::exporting {
namespace {

namespace fs = std::filesystem;

struct Exporter {
    test::TempFolder folder{"orvane-batch-test"};
    const fs::path& dir = folder.path;
    Exporter() {
        EXPECT_FALSE(files::WriteFile(dir / "d.toml", designfile::DesignText(designfile::BuiltInDesign()),
                                      files::kDesignFile));
    }
    void Write(const std::string& name, const std::string& text) const {
        EXPECT_FALSE(files::WriteFile(dir / name, text, files::kDesignFile));
    }
    test::ToolRun Run(std::vector<std::string> args) const {
        args.insert(args.begin(), std::string(ORVANE_BINARY_DIR) + "/orvane-export");
        return test::RunTool(std::move(args), dir);
    }
    // The same through a shell, for standard input.
    test::ToolRun Shell(const std::string& command) const {
        return test::RunTool({"sh", "-c", std::string(ORVANE_BINARY_DIR) + "/" + command}, dir);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = test::FileBytes(entry.path());
    }
    return files;
}

// The designs of the batch below, each as separate runs' --set take them.
const std::vector<std::vector<std::string>> kDesigns = {
    {"three_way.high_frequency=3200", "geometry.tweeter_offset=0.5"},
    {"three_way.order=3", "three_way.type=exact"},
    {"woofer.q=0.45", "three_way.low_frequency=250"},
    {"configuration.boundary=circular"},
    {"geometry.listener_distance=5"},
};
constexpr const char* kBatch =
    "three_way.high_frequency=3200 geometry.tweeter_offset=0.5\n"
    "# a comment, and a blank line\n"
    "\n"
    "three_way.order=3\tthree_way.type=exact   # a comment after the words\n"
    "woofer.q=0.45 three_way.low_frequency=250\n"
    "configuration.boundary=circular\n"
    "geometry.listener_distance=5";
constexpr long kLines[] = {1, 4, 5, 6, 7};

TEST(ExportBatch, LinesGiveTheFiguresAndFilesOfSeparateRunsForAnyNumberOfJobs) {
    Exporter tool;
    tool.Write("b.txt", kBatch);
    // The separate runs: their JSON summaries and files.
    std::vector<std::string> separate;
    for (std::size_t k = 0; k < kDesigns.size(); ++k) {
        std::vector<std::string> args = {"d.toml", "--grid", "12", "--summary", "json", "--out",
                                         "one-" + std::to_string(k)};
        for (const std::string& set : kDesigns[k]) args.insert(args.end(), {"--set", set});
        const test::ToolRun run = tool.Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        separate.push_back(Lines(run.out).at(0));
    }
    std::string firstOut;
    for (const char* jobs : {"1", "2", "15"}) {
        SCOPED_TRACE(jobs);
        const std::string out = std::string("batch-") + jobs;
        const test::ToolRun run = tool.Run({"d.toml", "--batch", "b.txt", "--grid", "12", "--summary",
                                            "json", "--out", out, "--jobs", jobs});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), kDesigns.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // The batch's object is the separate run's with the line in front.
            const std::string line = "{\"line\":" + std::to_string(kLines[k]) + ",";
            ASSERT_EQ(lines[k].rfind(line, 0), 0u) << lines[k];
            EXPECT_EQ("{" + lines[k].substr(line.size()), separate[k]);
            char folder[16];
            std::snprintf(folder, sizeof folder, "%06ld", kLines[k]);
            EXPECT_EQ(FolderFiles(tool.dir / out / folder), FolderFiles(tool.dir / ("one-" + std::to_string(k))))
                << folder;
        }
        if (firstOut.empty()) firstOut = run.out;
        EXPECT_EQ(run.out, firstOut);
        // Without --out only the sum is computed, to the same bits.
        const test::ToolRun sumOnly =
            tool.Run({"d.toml", "--batch", "b.txt", "--grid", "12", "--summary", "json", "--jobs", jobs});
        EXPECT_EQ(sumOnly.status, 0) << sumOnly.err;
        EXPECT_EQ(sumOnly.out, firstOut);
    }
}

TEST(ExportBatch, ARefusedLineIsNamedByItsLineAndTheOthersRun) {
    Exporter tool;
    tool.Write("b.txt",
               "woofer.q=0.4\n"
               "woofer.quality=0.4\n"
               "woofer.q=0\n"
               "woofer.q\n"
               "woofer.q=0.4 woofer.q=0.5\n"
               "three_way.high_frequency=3500\n"
               "three_way.low_frequency=2900\n");
    // A line the design file's rules refuse says what a separate run with
    // its --set says (a refusal over a key of the file naming that key's line).
    const auto alone = [&](const std::string& set) {
        const test::ToolRun one = tool.Run({"d.toml", "--set", set});
        EXPECT_EQ(one.status, 2) << set;
        return one.err.substr(std::string("orvane-export: ").size());
    };
    const std::string spread = alone("three_way.low_frequency=2900");
    EXPECT_EQ(spread.rfind("d.toml:", 0), 0u) << spread;
    const test::ToolRun run = tool.Run({"d.toml", "--batch", "b.txt", "--summary", "csv", "--jobs", "3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvane-export: b.txt:2: " + alone("woofer.quality=0.4") +
                           "orvane-export: b.txt:3: " + alone("woofer.q=0") +
                           "orvane-export: b.txt:4: woofer.q: needs KEY=VALUE\n"
                           "orvane-export: b.txt:5: woofer.q: set twice on the line\n"
                           "orvane-export: b.txt:7: " + spread);
    EXPECT_EQ(alone("woofer.q=0"), "--set woofer.q: woofer.q: 0 is refused; accepted: a number from 1e-30 to below 1e12\n");
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    // A column for each key any line sets, then the figures.
    EXPECT_EQ(rows[0],
              "line,woofer.q,woofer.quality,three_way.high_frequency,three_way.low_frequency,mean_db,"
              "largest_deviation_db,"
              "rms_deviation_db,notch_hz,notch_depth_db,notch_level_db,fall_3db_hz,fall_6db_hz,fall_10db_hz");
    EXPECT_EQ(rows[1].rfind("1,0.4,,,,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("6,,,3500,,", 0), 0u) << rows[2];

    // From standard input the header is the first line's keys, and a later
    // line setting another key is refused by its line.
    const test::ToolRun piped = tool.Shell("orvane-export d.toml --batch - --summary csv --jobs 2 < b.txt");
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(Lines(piped.out).at(0).rfind("line,woofer.q,mean_db,", 0), 0u) << piped.out;
    EXPECT_EQ(Lines(piped.out).size(), 2u);
    EXPECT_NE(piped.err.find("orvane-export: stdin:6: three_way.high_frequency: not a column of the CSV"),
              std::string::npos)
        << piped.err;
}

// A design whose folder cannot be made is computed but fails, by its line;
// the next design's files are written.
TEST(ExportBatch, AFolderThatCannotBeMadeFailsItsDesignOnly) {
    Exporter tool;
    tool.Write("b.txt", "woofer.q=0.4\nwoofer.q=0.5\n");
    fs::create_directories(tool.dir / "out");
    tool.Write("out/000001", "in the way");
    const test::ToolRun run = tool.Run({"d.toml", "--batch", "b.txt", "--out", "out", "--summary", "json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "orvane-export: b.txt:1: cannot create out/000001: Not a directory\n");
    EXPECT_EQ(Lines(run.out).size(), 2u);
    EXPECT_EQ(FolderFiles(tool.dir / "out" / "000002").size(), 17u);
}

TEST(ExportBatch, UsageErrorsAndARefusedDesignFileEndTheRunWithStatusTwo) {
    Exporter tool;
    tool.Write("b.txt", "woofer.q=0.4\n");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"d.toml", "--batch", "b.txt", "--sweep", "woofer.q=0.3:0.5:3"}, "excludes"},
        {{"d.toml", "--sweep", "woofer.q=0.3:0.5"}, "KEY=START:STOP:POINTS"},
        {{"d.toml", "--sweep", "woofer.q=0.3:x:3"}, "START and STOP need finite numbers"},
        {{"d.toml", "--sweep", "woofer.q=0.3:0.5:0"}, "POINTS needs a whole number"},
        {{"d.toml", "--sweep", "woofer.q=log:0:0.5:3"}, "a log sweep needs START and STOP above 0"},
        {{"d.toml", "--sweep", "woofer.q=0.3:0.5:3", "--sweep", "woofer.q=1:2:2"}, "woofer.q is swept twice"},
        {{"d.toml", "--band", "300:200"}, "--band"},
        {{"d.toml", "--band", "3000:3100"}, "--band holds no frequency of the grid"},
        {{"d.toml", "--figures", "impedance"}, "--figures: impedance is not known"},
        {{"d.toml", "--batch", "b.txt", "--jobs", "0"}, "--jobs"},
        {{"d.toml", "--batch", "none.txt"}, "none.txt: no such file"},
        {{"none.toml", "--batch", "b.txt"}, "none.toml: no such file"},
        {{"d.toml", "--batch", "b.txt", "--set", "woofer.fs=0"}, "woofer.fs: 0 is refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const test::ToolRun run = tool.Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ExportBatch, SweepsTakeEveryCombinationWithBothEndsIncluded) {
    const auto linear = std::get<SweepAxis>(ParseSweepAxis("woofer.q=0.3:0.5:5"));
    EXPECT_EQ(linear.key, "woofer.q");
    ASSERT_EQ(linear.values.size(), 5u);
    const double expected[] = {0.3, 0.35, 0.4, 0.45, 0.5};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(linear.values[k], expected[k], 1e-15) << k;
    EXPECT_EQ(linear.values.front(), 0.3);
    EXPECT_EQ(linear.values.back(), 0.5);
    // Evenly in log: a factor of the fourth root of 100 between points.
    const auto log = std::get<SweepAxis>(ParseSweepAxis("three_way.high_frequency=log:1000:10000:5"));
    ASSERT_EQ(log.values.size(), 5u);
    EXPECT_EQ(log.values.front(), 1000.0);
    EXPECT_EQ(log.values.back(), 10000.0);
    for (std::size_t k = 1; k < 5; ++k) EXPECT_NEAR(log.values[k] / log.values[k - 1], std::sqrt(std::sqrt(10.0)), 1e-12);
    EXPECT_EQ(std::get<SweepAxis>(ParseSweepAxis("woofer.q=0.4:0.4:1")).values, std::vector<double>{0.4});
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseSweepAxis("woofer.q=0.3:0.5:1")));

    // The first axis changes slowest; every design once, numbered from 1.
    Exporter tool;
    const test::ToolRun run = tool.Run({"d.toml", "--sweep", "three_way.high_frequency=2500:3500:3", "--sweep",
                                        "geometry.tweeter_offset=log:0.25:1:3", "--summary", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].rfind("line,three_way.high_frequency,geometry.tweeter_offset,mean_db,", 0), 0u);
    const char* starts[] = {"1,2500,0.25,", "2,2500,0.5,", "3,2500,1,", "4,3000,0.25,", "5,3000,0.5,",
                            "6,3000,1,",    "7,3500,0.25,", "8,3500,0.5,", "9,3500,1,"};
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(rows[k + 1].rfind(starts[k], 0), 0u) << rows[k + 1];
}

}  // namespace
}  // namespace orvane::exporting
