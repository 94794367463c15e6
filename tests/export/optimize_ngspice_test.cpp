#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

#include "export/optimize_run.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/ngspice_run.h"
#include "network/crossover_files.h"
#include "optimize/network_error.h"

#include "support/real_drivers.h"

namespace orvane::exporting {
namespace {

std::string Lower(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The built-in three-way into the drivers' model impedances (Re, Le in mH,
// Qes, Qms), each with its Zobel, with lossy parts: optimised and rounded,
// the netlist --parts writes of them, run in ngspice on the error's grid,
// gives each way's level and the sum's at the listener as the optimizer
// worked them out.
TEST(OptimizeNgspice, TheRoundedNetworksNetlistGivesTheLevelsAsBuilt) {
    const Design design = test::RealDriversDesign(true);
    const network::DriverLoads nominal{8, 8, 8};
    const auto settings = std::get<optimize::OptimizeSettings>(OptimizeSettingsOfDesign(design, ""));
    const auto found = OptimizeDesign(design, nominal, {}, std::nullopt, settings, 1);
    ASSERT_TRUE(std::holds_alternative<OptimizedParts>(found)) << std::get<std::string>(found);
    const OptimizedParts& parts = std::get<OptimizedParts>(found);

    network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    ASSERT_EQ(TakeStoredParts(list, parts.stored), StoredFit::kTaken);
    const network::DesignLoads loads = network::LoadsOf(design, nominal);
    // The netlist --optimize --parts writes.
    const auto files = OptimizedCrossoverFiles(design, nominal, parts.stored);
    ASSERT_EQ(files[1].name, network::kNetlistFileName);
    std::string netlist = files[1].text;
    const auto ac = netlist.find(".ac oct 48 10 20k");
    ASSERT_NE(ac, std::string::npos);
    netlist.replace(ac, 17, ".ac oct 24 100 15000");
    const network::SpiceRun run = network::RunNgspice(netlist, "orvane-optimized");
    ASSERT_TRUE(run.parsed) << "ngspice did not run the netlist:\n" << run.output;

    const optimize::NetworkTarget target = optimize::TargetOf(design, list, loads, settings.error);
    std::vector<double> values;
    for (const designfile::StoredPart& p : parts.stored.parts) values.push_back(p.value);
    const auto ours = optimize::WayVoltages(target, values);
    ASSERT_EQ(run.frequencies.size(), target.grid.size() - 1);  // ngspice stops below 15 kHz
    for (std::size_t i = 0; i < run.frequencies.size(); ++i) {
        ASSERT_NEAR(run.frequencies[i] / target.grid[i], 1.0, 1e-6);  // as ngspice prints it
        std::complex<double> spiceSum = 0.0, ourSum = 0.0;
        for (std::size_t w = 0; w < list.sections.size(); ++w) {
            const network::SectionParts& s = list.sections[w];
            const std::string node = Lower(network::DriverName(s.section.driver));
            const double level = run.columns.at("vdb(" + node + ")")[i];
            const double phase = run.columns.at("vp(" + node + ")")[i];
            const std::complex<double> spice =
                std::polar(std::pow(10.0, level / 20.0), phase) * (s.exact.reversed ? -1.0 : 1.0);
            EXPECT_NEAR(level, 20.0 * std::log10(std::abs(ours[w][i])), 0.01) << node << " " << target.grid[i];
            spiceSum += spice * target.ways[w].listener[i];
            ourSum += ours[w][i] * target.ways[w].listener[i];
        }
        EXPECT_NEAR(20.0 * std::log10(std::abs(spiceSum)), 20.0 * std::log10(std::abs(ourSum)), 0.01)
            << target.grid[i];
    }
}

}  // namespace
}  // namespace orvane::exporting
