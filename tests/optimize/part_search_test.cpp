#include <gtest/gtest.h>

#include <cmath>

#include "asbuilt/as_built_sweep.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

#include "support/real_drivers.h"

namespace orvane::optimize {
namespace {

struct Problem {
    Design design;
    network::PartsList list;
    network::DesignLoads loads;
    NetworkTarget target;
};

Problem ProblemOf(const Design& design,
                  network::PreferredSeries series = network::PreferredSeries::kE12) {
    Problem p{design, network::MakePartsList(network::DesignSections(design), {8, 8, 8}, series), {},
              {}};
    p.loads = network::LoadsOf(design, {8, 8, 8});
    p.target = TargetOf(design, p.list, p.loads, {});
    return p;
}

PartValues RoundedStart(const Problem& p) {
    PartValues v;
    for (const auto& s : p.list.sections) {
        for (const auto& e : network::AllElements(s.rounded)) v.push_back(e.value);
    }
    return v;
}

// The ladder solved from the driver back (the error's evaluation) against
// nodal analysis of the whole circuit (AsBuilt) through the one evaluation
// of the curves (SweepAsBuilt): the ways and the sum at the listener, real
// drivers, compensation and losses included.
TEST(NetworkError, AsBuiltLevelsAreThoseOfTheNodalSweep) {
    Design design = test::RealDriversDesign(false);
    design.electrical.woofer.zobel = true;
    const Problem p = ProblemOf(design);
    const PartValues rounded = RoundedStart(p);
    const auto v = WayVoltages(p.target, rounded);
    const asbuilt::DesignAsBuilt nodal =
        asbuilt::SweepAsBuilt(design, p.list, p.loads, p.target.grid, kOnAxisGraphs);
    for (std::size_t i = 0; i < p.target.grid.size(); ++i) {
        std::complex<double> sum = 0.0;
        for (std::size_t w = 0; w < v.size(); ++w) {
            EXPECT_NEAR(std::abs(v[w][i] - nodal.network.ways[w][i]), 0.0, 1e-9 * std::abs(v[w][i]));
            sum += v[w][i] * p.target.ways[w].listener[i];
        }
        EXPECT_NEAR(20.0 * std::log10(std::abs(sum)), nodal.sweep[Curve::kListenerSum].level[i], 1e-6)
            << p.target.grid[i];
    }
}

// The target is the designed response as the Sum graph draws it.
TEST(NetworkError, TheTargetSumIsTheDesignedSum) {
    const Problem p = ProblemOf(DefaultDesign());
    const CurveSweep designed =
        SweepCurves(p.design, {p.target.grid, DefaultAnalysis().offAxisAngles, kOnAxisGraphs});
    for (std::size_t i = 0; i < p.target.grid.size(); ++i) {
        EXPECT_NEAR(p.target.sumDb[i], designed[Curve::kListenerSum].level[i], 1e-6);
    }
    EXPECT_NEAR(ErrorDb(p.target, StartValues(p.target)), 0.0, 1e-6);
    EXPECT_EQ(p.target.grid.front(), 100.0);
    EXPECT_EQ(p.target.grid.back(), 15000.0);
    EXPECT_EQ(p.target.grid.size(), 175u);  // 24 log2(150) = 173.5: 174 steps and the end
}

// Into resistors, from the E12-rounded parts, the search finds the
// synthesised values again.
TEST(PartSearch, RecoversTheSynthesisedValuesFromTheRoundedLadder) {
    Design twoWay = DefaultDesign();
    twoWay.threeWay = false;
    const Problem p = ProblemOf(twoWay);
    const PartValues exact = StartValues(p.target);
    const auto found = SearchParts(p.target, RoundedStart(p), {});
    ASSERT_TRUE(std::holds_alternative<SearchResult>(found)) << std::get<std::string>(found);
    const SearchResult& r = std::get<SearchResult>(found);
    EXPECT_GT(r.errorBeforeDb, 0.05);
    EXPECT_LT(r.errorAfterDb, 0.01);
    for (std::size_t k = 0; k < exact.size(); ++k) {
        EXPECT_NEAR(r.continuous[k] / exact[k], 1.0, 0.005) << "part " << k;
    }
    EXPECT_LE(r.roundedErrorDb, ErrorDb(p.target, RoundedStart(p)) + 1e-12);
}

// Into the drivers' model impedances, each with its Zobel, the parts
// rounded to E24: better than the synthesised parts rounded, and within
// 0.5 dB RMS; the same seed, the same parts to the last bit.
TEST(PartSearch, IntoRealDriversBeatsTheSynthesisAndRepeats) {
    Design design = test::RealDriversDesign(false);
    design.electrical.woofer.zobel = true;
    design.electrical.midrange.zobel = true;
    design.electrical.tweeter.zobel = true;
    const Problem p = ProblemOf(design, network::PreferredSeries::kE24);
    const double synthesised = ErrorDb(p.target, RoundedStart(p));
    SearchSettings settings;
    settings.series = network::PreferredSeries::kE24;
    const auto first = SearchParts(p.target, StartValues(p.target), settings);
    const auto again = SearchParts(p.target, StartValues(p.target), settings);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(first));
    const SearchResult& r = std::get<SearchResult>(first);
    EXPECT_LT(r.roundedErrorDb, synthesised);
    EXPECT_LE(r.roundedErrorDb, 0.5);
    EXPECT_LE(r.errorAfterDb, r.roundedErrorDb);
    EXPECT_EQ(r.rounded, std::get<SearchResult>(again).rounded);
    EXPECT_EQ(r.continuous, std::get<SearchResult>(again).continuous);
    for (double v : r.rounded) {
        EXPECT_EQ(network::RoundToSeries(v, network::PreferredSeries::kE24), v);
    }
}

TEST(PartSearch, RefusesInOneLine) {
    const Problem p = ProblemOf(DefaultDesign());
    const PartValues start = StartValues(p.target);
    SearchSettings locked;
    locked.locked.assign(start.size(), true);
    SearchSettings narrow;
    narrow.lowerFactor = 1.5;
    const struct {
        SearchSettings settings;
        std::string says;
    } cases[] = {{locked, "every part is locked"}, {narrow, "exclude the start"}};
    for (const auto& c : cases) {
        const auto r = SearchParts(p.target, start, c.settings);
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        EXPECT_NE(std::get<std::string>(r).find(c.says), std::string::npos) << std::get<std::string>(r);
        EXPECT_EQ(std::get<std::string>(r).find('\n'), std::string::npos);
    }
}

// A locked part keeps its value; the progress function may stop the
// search, which keeps the best found so far.
TEST(PartSearch, LockedPartsStayAndAStopKeepsTheBest) {
    const Problem p = ProblemOf(test::RealDriversDesign(false));
    const PartValues start = StartValues(p.target);
    SearchSettings s;
    s.locked.assign(start.size(), false);
    s.locked[0] = true;
    int calls = 0;
    const auto r = SearchParts(p.target, start, s, [&](const SearchProgress&) { return ++calls < 3; });
    ASSERT_TRUE(std::holds_alternative<SearchResult>(r));
    const SearchResult& got = std::get<SearchResult>(r);
    EXPECT_TRUE(got.stopped);
    EXPECT_EQ(got.continuous[0], start[0]);
    EXPECT_EQ(got.rounded[0], start[0]);
    EXPECT_LE(got.errorAfterDb, got.errorBeforeDb);
}

TEST(SeriesNeighbours, AreTheValuesEitherSide) {
    using network::PreferredSeries;
    const struct {
        double value, below, above;
    } cases[] = {{4.0e-6, 3.9e-6, 4.7e-6}, {9.0, 8.2, 10.0}, {1.0e-3, 1.0e-3, 1.0e-3}, {0.95, 0.82, 1.0}};
    for (const auto& c : cases) {
        const SeriesNeighbours n = NeighboursInSeries(c.value, PreferredSeries::kE12);
        EXPECT_NEAR(n.below / c.below, 1.0, 1e-12) << c.value;
        EXPECT_NEAR(n.above / c.above, 1.0, 1e-12) << c.value;
    }
}

}  // namespace
}  // namespace orvane::optimize
