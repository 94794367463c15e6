#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/analysis.h"
#include "model/design.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"
#include "network/spice_netlist.h"
#include "sim/responses.h"
#include "design_section_value.h"
#include "ngspice_run.h"

namespace orvane::network {
namespace {

std::string Lower(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class BuiltInDesign : public ::testing::Test {
protected:
    void SetUp() override { list = MakePartsList(DesignSections(design), {8.0, 8.0, 8.0}); }
    Design design = DefaultDesign();
    PartsList list;
};

// The exported netlist, simulated by ngspice, carries every section of the
// design at its driver's node, level within 0.01 dB and phase (so also the
// polarity) within a thousandth of a radian.
TEST_F(BuiltInDesign, NgspiceOfTheNetlistGivesTheDesignSections) {
    const SpiceRun run = RunNgspice(SpiceNetlist(list), "orvane-crossover");
    ASSERT_TRUE(run.parsed) << "ngspice did not run the netlist:\n" << run.output;
    EXPECT_GE(run.frequencies.front(), 10.0 * (1 - 1e-6));
    EXPECT_LE(run.frequencies.back(), 20000.0);
    EXPECT_GT(run.frequencies.size(), 500u);
    ASSERT_EQ(list.sections.size(), 3u);
    for (const SectionParts& s : list.sections) {
        ASSERT_TRUE(s.exact.realisable) << s.exact.reason;
        const std::string node = Lower(DriverName(s.section.driver));
        const auto& level = run.columns.at("vdb(" + node + ")");
        const auto& phase = run.columns.at("vp(" + node + ")");
        for (std::size_t i = 0; i < run.frequencies.size(); ++i) {
            const auto wanted = DesignValue(design, s.section.driver, run.frequencies[i]);
            const std::complex<double> spice =
                std::polar(std::pow(10.0, level[i] / 20.0), phase[i]) * (s.exact.reversed ? -1.0 : 1.0);
            EXPECT_NEAR(level[i], 20.0 * std::log10(std::abs(wanted)), 0.01) << node << " " << i;
            EXPECT_NEAR(std::arg(spice / wanted), 0.0, 1e-3) << node << " " << i;
        }
    }
}

// The departure the parts list reports for the E12 parts is what ngspice
// makes of the rounded netlist (on its own grid, the list's without 20 kHz)
// where the designed section is within 20 dB of its highest level, and it
// is there at the frequency the list gives.
TEST_F(BuiltInDesign, NgspiceOfTheRoundedNetlistDepartsAsTheListSays) {
    const SpiceRun run = RunNgspice(SpiceNetlist(list, NetlistValues::kRounded), "orvane-rounded");
    ASSERT_TRUE(run.parsed) << "ngspice did not run the netlist:\n" << run.output;
    for (const SectionParts& s : list.sections) {
        const std::string node = Lower(DriverName(s.section.driver));
        const auto& level = run.columns.at("vdb(" + node + ")");
        std::vector<double> designed;
        for (double f : run.frequencies) {
            designed.push_back(20.0 * std::log10(std::abs(DesignValue(design, s.section.driver, f))));
        }
        const double passband = *std::max_element(designed.begin(), designed.end());
        double worst = 0.0, where = 0.0;
        for (std::size_t i = 0; i < run.frequencies.size(); ++i) {
            if (designed[i] < passband - 20.0) continue;
            const double d = std::fabs(level[i] - designed[i]);
            if (d > worst) {
                worst = d;
                where = run.frequencies[i];
            }
        }
        EXPECT_GT(s.departureDb, 0.0) << node;
        EXPECT_NEAR(worst, s.departureDb, 0.01) << node;
        EXPECT_NEAR(std::log2(where / s.departureHz), 0.0, 1.0 / 48) << node;
    }
}

// With real drivers (a vented woofer, a notched midrange, a tweeter with a
// Zobel) and lossy parts, ngspice of the netlist gives the voltages the
// network as built gives, where each way is within 60 dB of its top.
TEST_F(BuiltInDesign, NgspiceOfTheNetlistWithDriverCircuitsGivesTheVoltagesAsBuilt) {
    Design real = design;
    real.electrical.woofer = {6.1, 1.1, 0.42, 3.6};
    real.electrical.midrange = {5.8, 0.35, 0.55, 2.9, false, true};
    real.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, false};
    const DesignLoads loads = LoadsOf(real, {8.0, 8.0, 8.0});
    const Losses losses{0.45, 0.08};
    const SpiceRun run = RunNgspice(SpiceNetlist(list, NetlistValues::kExact, {&loads, losses, true}),
                                    "orvane-as-built");
    ASSERT_TRUE(run.parsed) << "ngspice did not run the netlist:\n" << run.output;
    const AsBuiltResponse built =
        ListAsBuilt(list, loads, losses, run.frequencies, NetlistValues::kExact, true);
    for (std::size_t k = 0; k < list.sections.size(); ++k) {
        const SectionParts& s = list.sections[k];
        const std::string node = Lower(DriverName(s.section.driver));
        const auto& level = run.columns.at("vdb(" + node + ")");
        const auto& phase = run.columns.at("vp(" + node + ")");
        const double top = *std::max_element(level.begin(), level.end());
        for (std::size_t i = 0; i < run.frequencies.size(); ++i) {
            if (level[i] < top - 60.0) continue;
            const std::complex<double> ours = built.ways[k][i] * (s.exact.reversed ? -1.0 : 1.0);
            EXPECT_NEAR(level[i], 20.0 * std::log10(std::abs(ours)), 0.01) << node << " " << i;
            const std::complex<double> spice = std::polar(1.0, phase[i]);
            EXPECT_NEAR(std::arg(spice / ours) * 180.0 / std::numbers::pi, 0.0, 0.1) << node << " " << i;
        }
    }
    EXPECT_NE(SpiceNetlist(list, NetlistValues::kExact, {&loads, losses, true}).find("Rtweeter_zobel"),
              std::string::npos);
}

// A netlist ngspice cannot read fails the run with ngspice's own words.
TEST(Ngspice, ANetlistThatDoesNotParseIsReportedWithNgspiceMessage) {
    const SpiceRun run =
        RunNgspice("* broken\nV1 in 0 DC 0 AC 1\nQ1 in out\nR1 out 0 8\n.ac oct 4 10 20k\n"
                   ".print ac vdb(out)\n.end\n",
                   "orvane-broken");
    EXPECT_FALSE(run.parsed);
    EXPECT_NE(run.output.find("q1 in out"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace orvane::network
