#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/export_run.h"
#include "files/whole_file.h"
#include "support/temp_folder.h"

namespace orvane::exporting {
namespace {

namespace fs = std::filesystem;

struct Frd {
    std::vector<double> frequencies, levels;
};

Frd ReadLevels(const fs::path& path) {
    Frd frd;
    std::istringstream lines(*files::ReadWholeFile(path).text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '*') continue;
        std::istringstream fields(line);
        double f = 0.0, level = 0.0;
        fields >> f >> level;
        frd.frequencies.push_back(f);
        frd.levels.push_back(level);
    }
    return frd;
}

struct Fixture {
    test::TempFolder folder{"tolerance-export"};
    std::string design = folder.File("d.toml");
    Fixture() { EXPECT_FALSE(designfile::SaveDesignFile(design, designfile::BuiltInDesign())); }
    ExportResult Run(std::vector<designfile::Override> overrides, ToleranceRequest tolerance,
                     const char* out = "out") {
        ExportRequest r;
        r.designFile = design;
        r.overrides = std::move(overrides);
        r.out = folder.path / out;
        r.partsOhms = "8";
        r.tolerance = tolerance;
        return RunExport(r);
    }
};

// The three percentile files are written on the export's grid, ordered
// 5 <= 50 <= 95 at every point; the same seed gives the same figures, and
// another seed others.
TEST(ToleranceExport, PercentileFilesAndFiguresFollowTheSeed) {
    Fixture f;
    const ExportResult a = f.Run({}, {400, 9});
    ASSERT_EQ(a.error, "");
    ASSERT_TRUE(a.tolerance);
    const Frd p5 = ReadLevels(f.folder.path / "out/tolerance-p5.frd");
    const Frd p50 = ReadLevels(f.folder.path / "out/tolerance-p50.frd");
    const Frd p95 = ReadLevels(f.folder.path / "out/tolerance-p95.frd");
    ASSERT_EQ(p5.levels.size(), 65u);
    ASSERT_EQ(p95.frequencies, p5.frequencies);
    for (std::size_t i = 0; i < p5.levels.size(); ++i) {
        EXPECT_LE(p5.levels[i], p50.levels[i]) << i;
        EXPECT_LE(p50.levels[i], p95.levels[i]) << i;
    }
    EXPECT_LT(p5.levels[30], p95.levels[30]);
    EXPECT_EQ(a.tolerance->builds, 400u);
    EXPECT_EQ(a.tolerance->seed, 9u);
    const std::string json = ToleranceJson(*a.tolerance);
    EXPECT_EQ(json.rfind("{\"builds\":400,\"seed\":9,\"window_db\":1,\"share_within\":", 0), 0u) << json;
    EXPECT_NE(json.find("\"pair_difference_db\":"), std::string::npos);
    ASSERT_GE(a.tolerance->causes.size(), 3u);
    for (std::size_t k = 1; k < a.tolerance->causes.size(); ++k) {
        EXPECT_GE(a.tolerance->causes[k - 1].share, a.tolerance->causes[k].share);
    }
    EXPECT_EQ(ToleranceJson(*f.Run({}, {400, 9}, "again").tolerance), json);
    EXPECT_NE(ToleranceJson(*f.Run({}, {400, 10}, "other").tolerance), json);
}

// With the [tolerance] table's tolerances all 0 every build is the nominal
// one, which is the design as built: the median is the as-built sum.
TEST(ToleranceExport, ZeroTolerancesGiveTheAsBuiltSum) {
    Fixture f;
    std::vector<designfile::Override> zero;
    for (const char* key : {"inductor_pct", "capacitor_pct", "resistor_pct", "resonance_pct",
                            "q_pct", "level_db"}) {
        zero.push_back({std::string("tolerance.") + key, "0"});
    }
    zero.push_back({"tolerance.builds", "20"});
    const ExportResult r = f.Run(zero, {});
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.tolerance);
    EXPECT_EQ(r.tolerance->builds, 20u);
    EXPECT_EQ(r.tolerance->shareWithin, 1.0);
    EXPECT_EQ(r.tolerance->pairDifferenceDb, 0.0);
    EXPECT_TRUE(r.tolerance->causes.empty());
    const Frd p50 = ReadLevels(f.folder.path / "out/tolerance-p50.frd");
    const Frd sum = ReadLevels(f.folder.path / "out/as-built-sum.frd");
    ASSERT_EQ(p50.levels.size(), sum.levels.size());
    for (std::size_t i = 0; i < sum.levels.size(); ++i) EXPECT_NEAR(p50.levels[i], sum.levels[i], 1e-9) << i;
}

// A design whose section no passive ladder realises is refused, and no
// tolerance file is written.
TEST(ToleranceExport, ADesignWithoutANetworkIsRefused) {
    Fixture f;
    f.design = ORVANE_SOURCE_DIR "/tests/support/layouts/three-way-first-order-circular.toml";
    const ExportResult r = f.Run({}, {10, 1});
    EXPECT_EQ(r.error.rfind("--tolerance: the band-pass section has no network: ", 0), 0u) << r.error;
    EXPECT_FALSE(r.tolerance);
    EXPECT_FALSE(fs::exists(f.folder.path / "out/tolerance-p50.frd"));
}

}  // namespace
}  // namespace orvane::exporting
