#include <cmath>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "network/ngspice_run.h"
#include "model/analysis.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_list.h"
#include "sim/sweeps.h"
#include "tolerance/counter_random.h"
#include "tolerance/tolerance_run.h"

namespace orvane::tolerance {
namespace {

// A first-order low-pass: a series inductor into a resistor, at its corner.
constexpr double kR = 8.0;
constexpr double kCorner = 1000.0;
const double kL = kR / (2.0 * std::numbers::pi * kCorner);

// The model of that circuit alone: one way, a driver of response 1 on a
// path of 1, the inductor its one variable. Points in the band around the
// corner.
BuildModel SeriesInductorModel(double tolerance, ToleranceDistribution distribution) {
    BuildModel m;
    m.settings.distribution = distribution;
    m.settings.seed = 12345;
    m.frequencies = {500.0, kCorner, 2000.0};
    network::BuiltWay way;
    way.network.realisable = true;
    way.network.ladder = {{network::Part::kInductor, network::Placement::kSeries, kL}};
    way.network.load = kR;
    m.ways = {way};
    m.wayDrivers = {network::Driver::kWoofer};
    m.loads = {std::vector<std::complex<double>>(3, kR)};
    for (auto& column : m.paths) column.assign(3, 1.0);
    for (auto& column : m.responses) column.assign(3, 1.0);
    Variable inductor;
    inductor.name = "L1";
    inductor.tolerance = tolerance;
    m.variables = {inductor};
    return m;
}

double StandardDeviationAt(const BuildRecords& r, std::size_t point) {
    double mean = 0.0;
    for (std::size_t b = 0; b < r.done; ++b) mean += r.LevelsOf(b)[point];
    mean /= static_cast<double>(r.done);
    double sum = 0.0;
    for (std::size_t b = 0; b < r.done; ++b) sum += std::pow(r.LevelsOf(b)[point] - mean, 2);
    return std::sqrt(sum / static_cast<double>(r.done - 1));
}

// The level's sensitivity to the inductor at the corner is -10/ln 10 =
// -4.343 dB per unit relative change (d/dx of -10 log10(1 + x^2) at x = 1),
// so 5 % as 3 sigma spreads it by 4.343 * 0.05 / 3 = 0.0724 dB; uniform
// within 5 %, by 4.343 * 0.05 / sqrt(3) = 0.1254 dB.
TEST(ToleranceRun, SeriesInductorSpreadIsItsSensitivityTimesSigma) {
    const struct {
        ToleranceDistribution distribution;
        double sigmaDb;
    } cases[] = {{ToleranceDistribution::kNormal, 10.0 / std::log(10.0) * 0.05 / 3.0},
                 {ToleranceDistribution::kUniform, 10.0 / std::log(10.0) * 0.05 / std::sqrt(3.0)}};
    for (const auto& c : cases) {
        const BuildModel m = SeriesInductorModel(0.05, c.distribution);
        BuildRecords r = EmptyRecords(m, 10000);
        RunBuilds(m, r, 10000, 4);
        EXPECT_NEAR(StandardDeviationAt(r, 1), c.sigmaDb, 0.05 * c.sigmaDb);
        const SummaryOutcome s = Summarise(m, r);
        ASSERT_TRUE(s.summary) << s.error;
        ASSERT_EQ(s.summary->causes.size(), 1u);
        EXPECT_EQ(s.summary->causes[0].name, "L1");
        EXPECT_DOUBLE_EQ(s.summary->causes[0].share, 1.0);
        // The nominal at the corner is -3.01 dB; the median build is there too.
        EXPECT_NEAR(s.summary->nominal[1], -10.0 * std::log10(2.0), 1e-12);
        EXPECT_NEAR(s.summary->p50[1], s.summary->nominal[1], 0.01);
    }
}

// ngspice's own Monte Carlo of the same circuit: the inductor drawn by its
// gauss (5 % as 3 sigma) from setseed, the level at the corner each run.
TEST(ToleranceRun, SeriesInductorSpreadAgreesWithNgspiceMonteCarlo) {
    constexpr int kRuns = 3000;
    // Each run's level goes to a file of its own: ngspice's messages on
    // stderr would break into the lines of its output.
    const std::filesystem::path levelsFile =
        std::filesystem::temp_directory_path() / ("tolerance-mc-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(levelsFile);
    std::ostringstream netlist;
    netlist.precision(17);
    netlist << "series inductor into a resistor\n"
            << "V1 1 0 DC 0 AC 1\nL1 1 2 " << kL << "\nR1 2 0 " << kR << "\n"
            << ".control\nsetseed 7\n"
            << "define gauss(nom, rvar, sig) (nom + nom * rvar / sig * sgauss(0))\n"
            << "let run = 0\n"
            << "dowhile run < " << kRuns << "\n"
            << "  alter l1 = gauss(" << kL << ", 0.05, 3)\n"
            << "  ac lin 1 " << kCorner << " " << kCorner << "\n"
            << "  let level = db(v(2))\n"
            << "  echo LEVEL $&level >> " << levelsFile.string() << "\n"
            << "  destroy all\n"
            << "  let run = run + 1\n"
            << "end\n.endc\n.end\n";
    const network::SpiceRun run = network::RunNgspice(netlist.str(), "tolerance-mc");
    std::ifstream lines(levelsFile);
    std::string word;
    std::vector<double> levels;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        double v = 0.0;
        if (fields >> word >> v) levels.push_back(v);
    }
    std::filesystem::remove(levelsFile);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kRuns)) << run.output.substr(0, 2000);
    double mean = 0.0;
    for (double v : levels) mean += v;
    mean /= kRuns;
    double sum = 0.0;
    for (double v : levels) sum += (v - mean) * (v - mean);
    const double spiceSigma = std::sqrt(sum / (kRuns - 1));

    const BuildModel m = SeriesInductorModel(0.05, ToleranceDistribution::kNormal);
    BuildRecords r = EmptyRecords(m, 10000);
    RunBuilds(m, r, 10000, 4);
    EXPECT_NEAR(StandardDeviationAt(r, 1), spiceSigma, 0.05 * spiceSigma);
}

// The design as F4 makes it: the built-in three-way's parts into 8 ohm.
BuildModel BuiltInModel(const ToleranceSettings& settings) {
    const Design design = DefaultDesign();
    const network::DriverLoads nominal{8.0, 8.0, 8.0};
    const network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    const Analysis analysis = DefaultAnalysis();
    return MakeBuildModel(design, list, network::LoadsOf(design, nominal), analysis.grid, settings);
}

// With every tolerance 0 each build is the nominal one: all are within the
// window and every percentile is the nominal to the bit.
TEST(ToleranceRun, ZeroTolerancesGiveTheNominalToTheBit) {
    ToleranceSettings settings = WithoutTolerances({});
    const BuildModel m = BuiltInModel(settings);
    BuildRecords r = EmptyRecords(m, 50);
    RunBuilds(m, r, 50, 3);
    const SummaryOutcome s = Summarise(m, r);
    ASSERT_TRUE(s.summary) << s.error;
    EXPECT_EQ(s.summary->shareWithin, 1.0);
    EXPECT_EQ(s.summary->p5, s.summary->nominal);
    EXPECT_EQ(s.summary->p50, s.summary->nominal);
    EXPECT_EQ(s.summary->p95, s.summary->nominal);
    EXPECT_EQ(s.summary->pairDifferenceDb, 0.0);
    EXPECT_TRUE(s.summary->causes.empty());
}

// The nominal build is the design as built: the sum at the listener that
// the one evaluation of the curves gives with the networks' voltages in
// place of the sections.
TEST(ToleranceRun, NominalBuildIsTheDesignAsBuilt) {
    const Design design = DefaultDesign();
    const network::DriverLoads nominal{8.0, 8.0, 8.0};
    const network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    const network::DesignLoads loads = network::LoadsOf(design, nominal);
    const Analysis analysis = DefaultAnalysis();
    const BuildModel m = MakeBuildModel(design, list, loads, analysis.grid, {});
    const std::vector<double> levels = BuildLevels(m, std::vector<double>(m.variables.size(), 0.0));
    // The curves of the design as built, worked independently of the builds.
    const network::AsBuiltResponse built = network::ListAsBuilt(
        list, loads, network::LossesOf(design.losses), analysis.grid, network::NetlistValues::kRounded, true);
    std::array<std::vector<Complex>, 3> ways;
    for (std::size_t k = 0; k < list.sections.size(); ++k) {
        for (auto z : built.ways[k]) {
            ways[static_cast<std::size_t>(list.sections[k].section.driver)].push_back({z.real(), z.imag()});
        }
    }
    const BuiltSections sections{ways[0], ways[1], ways[2]};
    SweepSettings settings{analysis.grid, analysis.offAxisAngles, kOnAxisGraphs};
    settings.built = &sections;
    const CurveSweep sweep = SweepCurves(design, settings);
    const std::span<const double> sum = sweep[Curve::kListenerSum].level;
    ASSERT_EQ(sum.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], sum[i], 1e-9) << i;
}

// The same builds on 1, 2 and 8 threads, and in two calls, give the same
// figures to the bit; a drawn driver changes the response.
TEST(ToleranceRun, FiguresDoNotDependOnTheThreads) {
    const BuildModel m = BuiltInModel({});
    ASSERT_TRUE(m.driversVary);
    auto run = [&](unsigned threads, std::size_t split) {
        BuildRecords r = EmptyRecords(m, 200);
        RunBuilds(m, r, split, threads);
        RunBuilds(m, r, 200 - split, threads);
        return r;
    };
    const BuildRecords one = run(1, 200);
    for (const auto& [threads, split] : {std::pair{2u, 200u}, std::pair{8u, 200u}, std::pair{8u, 37u}}) {
        const BuildRecords other = run(threads, split);
        EXPECT_EQ(other.levels, one.levels) << threads;
        EXPECT_EQ(other.changes, one.changes) << threads;
    }
    const SummaryOutcome s = Summarise(m, one);
    ASSERT_TRUE(s.summary) << s.error;
    EXPECT_GT(s.summary->shareWithin, 0.0);
    EXPECT_LT(s.summary->shareWithin, 1.0);
    ASSERT_GE(s.summary->causes.size(), 3u);
    double total = 0.0;
    for (const Cause& c : s.summary->causes) total += c.share;
    EXPECT_NEAR(total, 1.0, 1e-12);
}

// The generator: a pure function of (seed, build, draw), in (0, 1), whose
// normal transform has mean 0 and variance 1, and whose neighbouring
// streams are unrelated.
TEST(CounterRandom, UniformAndNormalDrawsHaveTheirMoments) {
    EXPECT_EQ(UniformDraw(1, 2, 3), UniformDraw(1, 2, 3));
    EXPECT_NE(UniformDraw(1, 2, 3), UniformDraw(1, 3, 2));
    constexpr int kN = 200000;
    double u = 0.0, uu = 0.0, z = 0.0, zz = 0.0, z4 = 0.0, neighbours = 0.0;
    for (int b = 0; b < kN; ++b) {
        const double x = UniformDraw(9, b, 0);
        ASSERT_GT(x, 0.0);
        ASSERT_LT(x, 1.0);
        u += x;
        uu += x * x;
        const double n = NormalDraw(9, b, 0);
        z += n;
        zz += n * n;
        z4 += n * n * n * n;
        neighbours += n * NormalDraw(9, b + 1, 0);
    }
    EXPECT_NEAR(u / kN, 0.5, 0.003);
    EXPECT_NEAR(uu / kN - 0.25, 1.0 / 12.0, 0.002);
    EXPECT_NEAR(z / kN, 0.0, 0.01);
    EXPECT_NEAR(zz / kN, 1.0, 0.01);
    EXPECT_NEAR(z4 / kN, 3.0, 0.06);
    EXPECT_NEAR(neighbours / kN, 0.0, 0.01);
}

}  // namespace
}  // namespace orvane::tolerance
