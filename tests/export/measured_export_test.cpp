// A measured driver in the export: a classic driver's own exported curve,
// read back as that driver's measurement, gives the classic sum again; and
// the headers of the curves made of it name its file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/export_grid.h"
#include "export/export_run.h"
#include "design/measured_driver.h"
#include "files/file_writer.h"
#include "files/whole_file.h"
#include "measurement/measured_response.h"
#include "model/analysis.h"
#include "support/temp_folder.h"

namespace orvane::exporting {
namespace {

// 401 frequencies from 20 Hz to 20 kHz, none of them on the export's grid.
std::vector<double> Between20HzAnd20kHz() {
    std::vector<double> f;
    for (int i = 0; i <= 400; ++i) f.push_back(20.0 * std::pow(1000.0, i / 400.0));
    return f;
}

std::vector<double> SumLevels(const Design& design, const std::vector<double>& frequencies) {
    const CurveSweep sweep = SweepCurves(design, {frequencies, DefaultAnalysis().offAxisAngles, kOnAxisGraphs});
    const std::span<const double> level = sweep[Curve::kListenerSum].level;
    return {level.begin(), level.end()};
}

std::string FileText(const std::vector<OutputFile>& files, const std::string& name) {
    for (const OutputFile& f : files) {
        if (f.name == name) return f.text;
    }
    ADD_FAILURE() << "no " << name;
    return {};
}

class MeasuredExport : public ::testing::Test {
protected:
    MeasuredExport() : folder_("measured-export") {
        const Design classic = designfile::BuiltInDesign();
        const DesignCurves curves = ComputeCurves(classic, 48, std::nullopt);
        files_ = CurveFiles(classic, curves.sweep, curves.polar, FileFormat::kFrd);
        EXPECT_FALSE(files::WriteFile(folder_.path / "driver-woofer.frd",
                                      FileText(files_, "driver-woofer.frd"), files::kOutputFile));
        EXPECT_FALSE(files::WriteFile(folder_.path / "speaker.toml", designfile::DesignText(classic),
                                      files::kDesignFile));
    }

    Design Measured(std::vector<designfile::Override> overrides) {
        const designfile::ReadResult read =
            designfile::LoadDesignFile(folder_.path / "speaker.toml", overrides);
        EXPECT_TRUE(read.design) << read.error;
        return read.design.value_or(designfile::BuiltInDesign());
    }

    test::TempFolder folder_;
    std::vector<OutputFile> files_;
};

TEST_F(MeasuredExport, AClassicDriversExportReadBackGivesTheClassicSum) {
    const Design measured = Measured({{"woofer.response_file", "driver-woofer.frd"},
                                      {"configuration.reference_spl", "0"}});
    ASSERT_EQ(measured.drivers.woofer.measured.response.Size(), ExportGrid(48).size());
    const std::vector<double> f = Between20HzAnd20kHz();
    const std::vector<double> classic = SumLevels(designfile::BuiltInDesign(), f);
    const std::vector<double> fromFile = SumLevels(measured, f);
    double worst = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) worst = std::max(worst, std::abs(fromFile[i] - classic[i]));
    EXPECT_LT(worst, 0.01);
    // The minimum phase of the woofer's levels is its phase too: the classic
    // woofer is a minimum-phase system.
    const Design minimum = Measured({{"woofer.response_file", "driver-woofer.frd"},
                                     {"woofer.phase", "minimum"},
                                     {"configuration.reference_spl", "0"}});
    const std::vector<double> fromLevels = SumLevels(minimum, f);
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] >= 50.0 && f[i] <= 10000.0) {
            EXPECT_NEAR(fromLevels[i], classic[i], 0.1) << f[i];
        }
    }
}

TEST_F(MeasuredExport, HeadersNameTheFileTheReferenceAndWhereACurveIsExtended) {
    const Design measured = Measured({{"woofer.response_file", "driver-woofer.frd"},
                                      {"woofer.level_db", "3"}});
    const DesignCurves curves = ComputeCurves(measured, 48, std::nullopt);
    const std::vector<OutputFile> files = CurveFiles(measured, curves.sweep, curves.polar, FileFormat::kFrd);
    // The file runs from 10 Hz to 20 kHz, as the grid does: not extended.
    EXPECT_NE(FileText(files, "driver-woofer.frd")
                  .find("* woofer measured: driver-woofer.frd (measured phase)\n"
                        "* 0 dB = "),
              std::string::npos)
        << FileText(files, "driver-woofer.frd");
    EXPECT_NE(FileText(files, "listener-sum.frd").find("* woofer measured: driver-woofer.frd"),
              std::string::npos);
    EXPECT_NE(FileText(files, "off-axis-minus15.frd").find("piston directivity"), std::string::npos);
    EXPECT_EQ(FileText(files, "crossover-low.frd").find("measured"), std::string::npos);
    EXPECT_EQ(FileText(files, "driver-tweeter.frd").find("measured"), std::string::npos);
    // The same file from 20 Hz up: on the grid from 10 Hz it is extended.
    std::string from20;
    std::istringstream lines(FileText(files_, "driver-woofer.frd"));
    for (std::string line; std::getline(lines, line);) {
        if (line[0] == '*' || std::stod(line) >= 20.0) from20 += line + "\n";
    }
    ASSERT_FALSE(files::WriteFile(folder_.path / "from20.frd", from20, files::kOutputFile));
    const Design cut = Measured({{"woofer.response_file", "from20.frd"}});
    const DesignCurves grid = ComputeCurves(cut, std::nullopt, std::nullopt);
    const std::string text =
        FileText(CurveFiles(cut, grid.sweep, grid.polar, FileFormat::kFrd), "driver-woofer.frd");
    EXPECT_NE(text.find("* woofer measured: from20.frd (measured phase), extended below 20 Hz\n"),
              std::string::npos)
        << text;
}

// The README's worked example: docs/examples, made by its script.
TEST(MeasuredExample, LoadsSavesAsItStandsAndShowsItsTimeOfFlight) {
    const std::string path = std::string(ORVANE_SOURCE_DIR) + "/docs/examples/two-way-measured.toml";
    const designfile::ReadResult read = designfile::LoadDesignFile(path);
    ASSERT_TRUE(read.design) << read.error;
    EXPECT_EQ(designfile::DesignText(*read.design), files::ReadWholeFile(path).text.value_or(""));
    const DriverMeasurement& woofer = read.design->drivers.woofer.measured;
    const DriverMeasurement& tweeter = read.design->drivers.tweeter.measured;
    EXPECT_EQ(PhaseUsed(woofer), MeasuredPhase::kMeasured);
    EXPECT_EQ(PhaseUsed(tweeter), MeasuredPhase::kMinimum);
    // The script put 60 us of time of flight into the woofer's phase.
    EXPECT_NEAR(measurement::ExcessDelay(woofer.response) * 1e6, 60.0, 1.0);
    // Its reference: the woofer's mean from 200 Hz to 1 kHz, near its 88 dB.
    EXPECT_NEAR(ReferenceLevelOf(*read.design)->spl, 88.0, 0.5);
}

}  // namespace
}  // namespace orvane::exporting
