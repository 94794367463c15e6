#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/design.h"
#include "network/design_sections.h"
#include "optimize/free_variables.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

#include "support/real_drivers.h"

namespace orvane::optimize {
namespace {

struct Problem {
    network::PartsList list;
    NetworkTarget target;
};

// The design's crossover at 8 ohm nominal, into the drivers' model impedances
// where the design gives them, else into 8 ohm resistors.
Problem ProblemOf(const Design& design, const ErrorSettings& settings = {}) {
    Problem p{network::MakePartsList(network::DesignSections(design), {8, 8, 8}), {}};
    p.target = TargetOf(design, p.list, network::LoadsOf(design, {8, 8, 8}), settings);
    return p;
}

Design TwoWay(double crossoverHz = 2500.0) {
    Design d = DefaultDesign();
    d.threeWay = false;
    d.crossover.twoWayFrequency = crossoverHz;
    return d;
}

std::size_t FirstPartOf(const NetworkTarget& t, std::size_t way) {
    std::size_t first = 0;
    for (std::size_t w = 0; w < way; ++w) first += t.ways[w].elements.size();
    return first;
}

// Every reactive part locked: only levels and slides are left to move.
std::vector<bool> ReactiveLocked(const NetworkTarget& t) {
    std::vector<bool> locked;
    for (const WayTarget& way : t.ways) {
        for (std::size_t k = 0; k < way.elements.size(); ++k) locked.push_back(k < way.reactive);
    }
    return locked;
}

std::size_t CountOf(const Freedom& f, VariableKind kind) {
    std::size_t n = 0;
    for (const Variable& v : f.variables) n += v.kind == kind ? 1 : 0;
    return n;
}

// Where a way's level first falls through -6 dB below its level at the
// grid's `from` end, by linear interpolation in log frequency.
double MinusSixDbHz(const std::vector<double>& grid, const std::vector<Value>& v, bool falling) {
    const double reference = 20.0 * std::log10(std::abs(falling ? v.front() : v.back()));
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const std::size_t a = falling ? i - 1 : grid.size() - i;
        const std::size_t b = falling ? i : grid.size() - i - 1;
        const double la = 20.0 * std::log10(std::abs(v[a])) - reference + 6.0;
        const double lb = 20.0 * std::log10(std::abs(v[b])) - reference + 6.0;
        if (la >= 0.0 && lb < 0.0) {
            const double t = la / (la - lb);
            return std::exp(std::log(grid[a]) + t * (std::log(grid[b]) - std::log(grid[a])));
        }
    }
    return 0.0;
}

// Into a resistor at its nominal impedance, a way's level variable of A dB
// lowers the way by exactly A dB at every frequency, its phase unchanged:
// the pad shows the ladder the load again. A way the synthesis made no pad
// for gets one at 0 dB, which is no pad at all.
TEST(FreeLevels, APadsLevelIsItsAttenuationIntoTheLoad) {
    ErrorSettings levels;
    levels.freeLevels = true;
    const Problem p = ProblemOf(TwoWay(), levels);
    const PartValues start = StartValues(p.target);
    FreedomSettings s;
    s.locked = ReactiveLocked(p.target);
    s.freeLevels = true;
    const Freedom f = FreedomOf(p.target, start, s);
    ASSERT_EQ(f.variables.size(), p.target.ways.size());
    const auto at0 = WayVoltages(p.target, ValuesAt(p.target, f, std::vector<double>(2, 0.0)));
    EXPECT_EQ(WayVoltages(p.target, start)[0], at0[0]);  // the woofer's own pad at 0 dB: none
    for (double db : {0.5, 3.0, 6.0, 12.0}) {
        const auto v = WayVoltages(p.target, ValuesAt(p.target, f, std::vector<double>{db, db}));
        for (std::size_t w = 0; w < v.size(); ++w) {
            for (std::size_t i = 0; i < p.target.grid.size(); i += 7) {
                const std::complex<double> ratio = v[w][i] / at0[w][i];
                EXPECT_NEAR(20.0 * std::log10(std::abs(ratio)), -db, 1e-9) << db << " way " << w;
                EXPECT_NEAR(std::arg(ratio), 0.0, 1e-12);
            }
        }
    }
}

// The tweeter's target 4 dB lower: with the reactive parts locked, the
// levels alone find it, and the woofer's pad stays out.
TEST(FreeLevels, FindAWaysLevelAndLeaveOutAPadNotNeeded) {
    ErrorSettings levels;
    levels.freeLevels = true;
    Problem p = ProblemOf(TwoWay(), levels);
    const PartValues start = StartValues(p.target);
    const double startDb = WaysFound(p.target, {}, start)[1].levelDb;
    const double lower = std::pow(10.0, -4.0 / 20.0);
    for (std::size_t i = 0; i < p.target.grid.size(); ++i) {
        p.target.ways[1].section[i] *= lower;
        const std::complex<double> sum = p.target.ways[0].section[i] * p.target.ways[0].listener[i] +
                                         p.target.ways[1].section[i] * p.target.ways[1].listener[i];
        p.target.sumDb[i] = 20.0 * std::log10(std::abs(sum));
    }
    SearchSettings s;
    s.locked = ReactiveLocked(p.target);
    const auto found = SearchParts(p.target, start, s);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(found)) << std::get<std::string>(found);
    const SearchResult& r = std::get<SearchResult>(found);
    EXPECT_LT(r.errorAfterDb, 0.001);
    const std::vector<WayFound> continuous = WaysFound(p.target, {}, r.continuous);
    EXPECT_NEAR(continuous[1].levelDb, startDb - 4.0, 0.001);
    EXPECT_NEAR(r.ways[1].levelDb, startDb - 4.0, 0.3);  // its rounded resistors
    const std::size_t tweeterPad = FirstPartOf(p.target, 1) + p.target.ways[1].reactive;
    for (std::size_t k : {tweeterPad, tweeterPad + 1}) {
        EXPECT_EQ(network::RoundToSeries(r.rounded[k], network::PreferredSeries::kE12), r.rounded[k]);
    }
    const std::size_t wooferPad = p.target.ways[0].reactive;
    ASSERT_TRUE(p.target.ways[0].padAdded);
    EXPECT_EQ(r.rounded[wooferPad], 0.0);
    EXPECT_TRUE(std::isinf(r.rounded[wooferPad + 1]));
    EXPECT_EQ(r.ways[0].levelDb, 0.0);
}

// A slide by f scales the section's L and C by 1/f: the -6 dB point of
// each way as built into resistors moves by f.
TEST(FreeCrossovers, ASlideMovesTheMinusSixDbPointByItsFactor) {
    const Problem p = ProblemOf(TwoWay());
    FreedomSettings s;
    s.locked = ReactiveLocked(p.target);
    s.freeCrossovers = true;
    const Freedom f = FreedomOf(p.target, StartValues(p.target), s);
    ASSERT_EQ(CountOf(f, VariableKind::kFrequency), 2u);
    const auto before = WayVoltages(p.target, StartValues(p.target));
    const auto slid = WayVoltages(p.target, ValuesAt(p.target, f, std::vector<double>(2, std::log(1.2))));
    const std::vector<double>& grid = p.target.grid;
    EXPECT_NEAR(MinusSixDbHz(grid, slid[0], true) / MinusSixDbHz(grid, before[0], true), 1.2, 2e-3);
    EXPECT_NEAR(MinusSixDbHz(grid, slid[1], false) / MinusSixDbHz(grid, before[1], false), 1.2, 2e-3);
    const std::vector<WayFound> found =
        WaysFound(p.target, f, ValuesAt(p.target, f, std::vector<double>(2, std::log(1.2))));
    EXPECT_TRUE(found[1].slid);
    EXPECT_NEAR(found[1].frequencyFactor, 1.2, 1e-12);
}

// The parts of a 2500 Hz crossover, every one locked, against the target of
// a 2875 Hz one: the slides alone find the 1.15.
TEST(FreeCrossovers, FindTheFrequencyOfLockedSections) {
    const Problem at2500 = ProblemOf(TwoWay(2500.0));
    const Problem at2875 = ProblemOf(TwoWay(2875.0));
    const PartValues start = StartValues(at2500.target);
    SearchSettings s;
    s.locked.assign(start.size(), true);
    s.freeCrossovers = true;
    const auto found = SearchParts(at2875.target, start, s);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(found)) << std::get<std::string>(found);
    const SearchResult& r = std::get<SearchResult>(found);
    EXPECT_GT(r.errorBeforeDb, 0.5);
    EXPECT_LT(r.errorAfterDb, 0.01);
    FreedomSettings freedom;
    freedom.locked = s.locked;
    freedom.freeCrossovers = true;
    for (const WayFound& w : WaysFound(at2500.target, FreedomOf(at2500.target, start, freedom), r.continuous)) {
        EXPECT_NEAR(w.frequencyFactor, 1.15, 1e-3);
    }
    // The rounded parts, against the target's own design: at it within
    // the E12 series' steps (about 20 %).
    for (const WayFound& w : r.ways) {
        EXPECT_TRUE(w.slid);
        EXPECT_NEAR(w.frequencyFactor, 1.0, 0.1);
    }
}

// A section's frequency is a variable only where its parts alone cannot
// slide it: with every reactive part free it would make a valley of equal
// error along the slide.
TEST(FreeCrossovers, AFrequencyOnlyWhereItAddsFreedom) {
    const Problem p = ProblemOf(test::RealDriversDesign(false));
    const PartValues start = StartValues(p.target);
    FreedomSettings free;
    free.freeCrossovers = true;
    FreedomSettings oneLocked = free;
    oneLocked.locked.assign(start.size(), false);
    oneLocked.locked[FirstPartOf(p.target, 1)] = true;  // the midrange's first part
    const struct {
        FreedomSettings settings;
        std::size_t frequencies;
        std::size_t parts;
    } cases[] = {{free, 0, start.size()}, {oneLocked, 1, start.size() - 1}};
    for (const auto& c : cases) {
        const Freedom f = FreedomOf(p.target, start, c.settings);
        EXPECT_EQ(CountOf(f, VariableKind::kFrequency), c.frequencies);
        EXPECT_EQ(CountOf(f, VariableKind::kPart), c.parts);
        for (const Variable& v : f.variables) {
            if (v.kind == VariableKind::kFrequency) {
                EXPECT_EQ(v.way, 1u);
            }
        }
    }
}

// A way wired the other way round is 180 degrees from its target at every
// point near its crossover, whatever its level.
TEST(PhaseTerm, AReversedWayIsHalfATurnOff) {
    Problem p = ProblemOf(TwoWay());
    const PartValues exact = StartValues(p.target);
    EXPECT_NEAR(PhaseErrorDeg(p.target, exact), 0.0, 1e-9);
    ASSERT_EQ(p.target.crossovers.size(), 1u);
    EXPECT_NEAR(p.target.crossovers[0].hz, 2500.0, 1e-9);
    const double levelOnly = ErrorDb(p.target, exact);
    p.target.ways[1].reversed = !p.target.ways[1].reversed;
    EXPECT_NEAR(PhaseErrorDeg(p.target, exact), 180.0, 1e-9);
    // Weighted in, the phase term raises the error, and by more the more
    // it weighs.
    const double unweighted = ErrorDb(p.target, exact);
    p.target.phaseWeight = 1.0;
    const double weighted = ErrorDb(p.target, exact);
    p.target.phaseWeight = 4.0;
    EXPECT_GT(weighted, unweighted);
    EXPECT_GT(ErrorDb(p.target, exact), weighted);
    EXPECT_NEAR(levelOnly, 0.0, 1e-6);
}

// A two-way into real drivers, every variable on: weighting the phase in brings the
// ways' phases near the crossovers closer to the design's, at some cost in
// level; and the same seed gives the same parts to the last bit.
TEST(PhaseTerm, WeightedInItPullsThePhaseTowardsTheDesignAndRepeats) {
    Design twoWay = test::RealDriversDesign(false);
    twoWay.threeWay = false;
    ErrorSettings levels;
    levels.freeLevels = true;
    const Problem noPhase = ProblemOf(twoWay, levels);
    ErrorSettings phase = levels;
    phase.phaseWeight = 1.0;
    const Problem withPhase = ProblemOf(twoWay, phase);
    SearchSettings s;
    s.freeCrossovers = true;
    s.locked.assign(StartValues(noPhase.target).size(), false);
    s.locked[FirstPartOf(noPhase.target, 1)] = true;  // the tweeter's first part: it slides
    const auto a = SearchParts(noPhase.target, StartValues(noPhase.target), s);
    const auto b = SearchParts(withPhase.target, StartValues(withPhase.target), s);
    const auto again = SearchParts(withPhase.target, StartValues(withPhase.target), s);
    ASSERT_TRUE(std::holds_alternative<SearchResult>(a));
    ASSERT_TRUE(std::holds_alternative<SearchResult>(b));
    const SearchResult& levelOnly = std::get<SearchResult>(a);
    const SearchResult& weighted = std::get<SearchResult>(b);
    EXPECT_LT(PhaseErrorDeg(noPhase.target, weighted.continuous),
              PhaseErrorDeg(noPhase.target, levelOnly.continuous));
    EXPECT_GE(ErrorDb(noPhase.target, weighted.continuous), ErrorDb(noPhase.target, levelOnly.continuous));
    EXPECT_EQ(weighted.continuous, std::get<SearchResult>(again).continuous);
    EXPECT_EQ(weighted.rounded, std::get<SearchResult>(again).rounded);
}

}  // namespace
}  // namespace orvane::optimize
