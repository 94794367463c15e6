#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/analysis.h"
#include "model/design.h"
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
