#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "design/two_way_design.h"
#include "export/as_built_files.h"
#include "export/export_grid.h"
#include "export/sum_summary.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/driver_impedance.h"

namespace orvane::exporting {
namespace {

using Value = std::complex<double>;

// The rows of a ZMA text: frequency, ohm, degrees.
std::vector<std::array<double, 3>> Rows(const std::string& text) {
    std::vector<std::array<double, 3>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '*') continue;
        std::istringstream fields(line);
        std::array<double, 3> row{};
        fields >> row[0] >> row[1] >> row[2];
        rows.push_back(row);
    }
    return rows;
}

const OutputFile* Named(const AsBuiltExport& e, const std::string& name) {
    for (const OutputFile& f : e.files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// A first-order two-way design: a coil to the woofer, a capacitor to the
// tweeter, each driver its circuit. The amplifier's load is worked by hand:
// (j w L + Zw) in parallel with (1 / (j w C) + Zt), and the summary is its
// lowest point.
TEST(AsBuiltFiles, TheAmplifiersLoadIsTheTwoWaysInParallel) {
    Design design = DefaultDesign();
    design.threeWay = false;
    design.crossover.twoWayType = TwoWayType::kAllPass;
    design.crossover.order = 1;
    design.crossover.twoWayFrequency = 2500.0;
    DesignTwoWayCrossover(TwoWayType::kAllPass, 1, 0.0, design.crossover.polynomialA);
    design.electrical.woofer = {6.0, 0.8, 0.4, 3.0};
    design.electrical.tweeter = {5.0, 0.05, 1.0, 2.0, true, false};
    const auto sections = network::DesignSections(design);
    const network::PartsList list = network::MakePartsList(sections, {8, 8, 8});
    const network::DesignLoads loads = network::LoadsOf(design, {8, 8, 8});
    const std::vector<double> grid = ExportGrid(24);
    const auto made = AsBuiltFiles(design, list, loads, grid);
    ASSERT_TRUE(std::holds_alternative<AsBuiltExport>(made)) << std::get<std::string>(made);
    const AsBuiltExport& e = std::get<AsBuiltExport>(made);
    std::set<std::string> names;
    for (const OutputFile& f : e.files) names.insert(f.name);
    EXPECT_EQ(names, (std::set<std::string>{"as-built-woofer.frd", "as-built-tweeter.frd",
                                            "as-built-sum.frd", "impedance.zma",
                                            "impedance-woofer.zma", "impedance-tweeter.zma"}));

    const double l = list.sections[0].rounded.ladder.at(0).value;
    const double c = list.sections[1].rounded.ladder.at(0).value;
    const network::DriverCircuit woofer = *loads[0].circuit;
    const network::DriverCircuit tweeter = *loads[2].circuit;
    // The tweeter's Zobel, of E12 values as built.
    const double rz = 4.7;  // Re 5.0 to E12
    const double cz = network::RoundToSeries(tweeter.le / (5.0 * 5.0), network::PreferredSeries::kE12);
    double lowest = 1e9;
    for (const auto& row : Rows(Named(e, "impedance.zma")->text)) {
        const Value jw(0.0, 2.0 * std::numbers::pi * row[0]);
        const Value zt = 1.0 / (1.0 / network::CircuitImpedance(tweeter, row[0]) + 1.0 / (rz + 1.0 / (jw * cz)));
        const Value low = jw * l + network::CircuitImpedance(woofer, row[0]);
        const Value high = 1.0 / (jw * c) + zt;
        const Value z = low * high / (low + high);
        EXPECT_NEAR(row[1], std::abs(z), 1e-9 * std::abs(z)) << row[0];
        EXPECT_NEAR(row[2], std::arg(z) * 180.0 / std::numbers::pi, 1e-7) << row[0];
        lowest = std::min(lowest, row[1]);
    }
    EXPECT_DOUBLE_EQ(e.load.minOhm, lowest);
    EXPECT_LE(e.load.minEpdrOhm, e.load.minOhm);
    SummaryExtras extras;
    extras.impedance = e.load;
    const std::string json = SummaryJson("d.toml", {}, SumSummary{}, extras);
    EXPECT_NE(json.find(",\"impedance\":{\"min_ohm\":" + ExactNumber(e.load.minOhm) + ",\"min_hz\":" +
                        ExactNumber(e.load.minHz) + ",\"min_epdr_ohm\":"),
              std::string::npos)
        << json;
    EXPECT_EQ(SummaryJson("d.toml", {}, SumSummary{}).find("impedance"), std::string::npos);
}

// A section without a network cannot be built: refused with the reason.
TEST(AsBuiltFiles, ASectionWithoutANetworkIsRefused) {
    const Design design = DefaultDesign();
    network::PartsList list = network::MakePartsList(network::DesignSections(design), {8, 8, 8});
    list.sections[1].exact.realisable = false;
    const auto made = AsBuiltFiles(design, list, network::LoadsOf(design, {8, 8, 8}), ExportGrid({}));
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_NE(std::get<std::string>(made).find("a section has none"), std::string::npos);
}

}  // namespace
}  // namespace orvane::exporting
