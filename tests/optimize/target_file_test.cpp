#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/design.h"
#include "network/design_sections.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"
#include "optimize/target_file.h"

#include "support/real_drivers.h"

namespace orvane::optimize {
namespace {

measurement::MeasuredPoints Points(std::vector<double> hz, std::vector<double> db) {
    return {std::move(hz), std::move(db), {}};
}

// Straight in log frequency between the file's points, worked by hand:
// 100 Hz is half way from 50 to 200 Hz, 141.4 Hz three quarters, 300 Hz
// log2(1.5) of the way from 200 to 400 Hz.
TEST(TargetFile, LevelsAreInterpolatedInLogFrequency) {
    const auto file = Points({50, 200, 400}, {0, 6, 0});
    const std::vector<double> grid = {100, 100 * std::sqrt(2.0), 300, 400};
    const auto levels = SumTargetOnGrid(file, grid, "t.frd");
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(levels)) << std::get<std::string>(levels);
    const std::vector<double> wanted = {3.0, 4.5, 6.0 * (1.0 - std::log2(1.5)), 0.0};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_NEAR(std::get<std::vector<double>>(levels)[i], wanted[i], 1e-12) << grid[i];
    }
}

// A file that does not reach an end of the band is refused, saying the
// band and the file's range; one that reaches it to the round-off of its
// written frequencies is taken.
TEST(TargetFile, AFileThatDoesNotCoverTheBandIsRefused) {
    const auto file = Points({100.00000005, 1000, 14999.99999}, {0, 0, 0});
    const struct {
        std::vector<double> grid;
        std::string says;
    } cases[] = {
        {{50, 15000}, "t.frd covers 100 Hz to 15000 Hz, not the band 50 Hz to 15000 Hz"},
        {{100, 20000}, "t.frd covers 100 Hz to 15000 Hz, not the band 100 Hz to 20000 Hz"},
        {{100, 15000}, ""},
    };
    for (const auto& c : cases) {
        const auto levels = SumTargetOnGrid(file, c.grid, "t.frd");
        if (c.says.empty()) {
            EXPECT_TRUE(std::holds_alternative<std::vector<double>>(levels));
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(levels));
            EXPECT_EQ(std::get<std::string>(levels), c.says);
        }
    }
}

struct Problem {
    network::PartsList list;
    network::DesignLoads loads;
};

Problem ProblemOf(const Design& design) {
    return {network::MakePartsList(network::DesignSections(design), {8, 8, 8},
                                   network::PreferredSeries::kE24),
            network::LoadsOf(design, {8, 8, 8})};
}

// The sum at the listener, dB, of the parts `values`.
std::vector<double> SumDb(const NetworkTarget& target, const PartValues& values) {
    const auto v = WayVoltages(target, values);
    std::vector<double> db;
    for (std::size_t i = 0; i < target.grid.size(); ++i) {
        std::complex<double> sum = 0.0;
        for (std::size_t w = 0; w < v.size(); ++w) sum += v[w][i] * target.ways[w].listener[i];
        db.push_back(20.0 * std::log10(std::abs(sum)));
    }
    return db;
}

// The least-squares slope, dB an octave, of `db` against log2 of the grid.
double SlopePerOctave(const std::vector<double>& grid, const std::vector<double>& db) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double x = std::log2(grid[i]);
        n += 1;
        sx += x;
        sy += db[i];
        sxx += x * x;
        sxy += x * db[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// A target file's absolute level is not followed, its shape is: the file
// 75 dB above the designed sum is the designed target; tilted, the ways'
// targets tilt with it and still add up to the sum's; flat, it asks the sum
// to fill the designed notch without asking the ways for a peak there.
TEST(TargetFile, TheTargetFollowsTheFilesShapeNotItsLevel) {
    const Design design = test::RealDriversDesign(true);
    const Problem p = ProblemOf(design);
    const NetworkTarget designed = TargetOf(design, p.list, p.loads, {});
    ErrorSettings raised;
    ErrorSettings tilted;
    for (std::size_t i = 0; i < designed.grid.size(); ++i) {
        raised.sumTargetDb.push_back(designed.sumDb[i] + 75.0);
        tilted.sumTargetDb.push_back(designed.sumDb[i] + 75.0 - std::log2(designed.grid[i] / 1000.0));
    }
    const NetworkTarget same = TargetOf(design, p.list, p.loads, raised);
    const NetworkTarget tilt = TargetOf(design, p.list, p.loads, tilted);
    double tiltMean = 0.0;
    for (double f : designed.grid) tiltMean -= std::log2(f / 1000.0) / designed.grid.size();
    for (std::size_t i = 0; i < designed.grid.size(); ++i) {
        EXPECT_NEAR(same.sumDb[i], designed.sumDb[i], 1e-9);
        const double wanted = designed.sumDb[i] - std::log2(designed.grid[i] / 1000.0) - tiltMean;
        EXPECT_NEAR(tilt.sumDb[i], wanted, 1e-9) << designed.grid[i];
        std::complex<double> ways = 0.0;
        for (const WayTarget& w : tilt.ways) ways += w.section[i] * w.listener[i];
        EXPECT_NEAR(20.0 * std::log10(std::abs(ways)), wanted, 1e-9) << designed.grid[i];
    }
    for (std::size_t w = 0; w < designed.ways.size(); ++w) {
        EXPECT_EQ(tilt.ways[w].weight, designed.ways[w].weight);
    }
    ErrorSettings flat;
    flat.sumTargetDb.assign(designed.grid.size(), 0.0);
    const NetworkTarget filled = TargetOf(design, p.list, p.loads, flat);
    double deepest = 0.0, wayMost = 0.0;
    for (std::size_t i = 0; i < designed.grid.size(); ++i) {
        deepest = std::max(deepest, filled.sumDb[i] - designed.sumDb[i]);
        for (std::size_t w = 0; w < designed.ways.size(); ++w) {
            if (designed.ways[w].weight[i] == 0.0) continue;
            wayMost = std::max(wayMost, std::fabs(20.0 * std::log10(std::abs(filled.ways[w].section[i] /
                                                                            designed.ways[w].section[i]))));
        }
    }
    // The built-in design's sum has a notch of 25 dB below a flat file; the
    // ways' targets move by the sum's broad shape only.
    EXPECT_GT(deepest, 20.0);
    EXPECT_LT(wayMost, deepest / 3.0);
}

// Asked for a sum falling 1 dB an octave, the search tilts the sum as
// built; without the file it keeps the designed sum's balance.
TEST(TargetFile, TheSearchFollowsATiltedTarget) {
    const Design design = test::RealDriversDesign(true);
    const Problem p = ProblemOf(design);
    const NetworkTarget designed = TargetOf(design, p.list, p.loads, {});
    ErrorSettings tilted;
    for (std::size_t i = 0; i < designed.grid.size(); ++i) {
        tilted.sumTargetDb.push_back(designed.sumDb[i] - std::log2(designed.grid[i] / 1000.0));
    }
    const NetworkTarget tilt = TargetOf(design, p.list, p.loads, tilted);
    SearchSettings settings;
    settings.series = network::PreferredSeries::kE24;
    const struct {
        const NetworkTarget* target;
        double slope;  // of the sum as built less the designed sum, dB an octave
    } cases[] = {{&designed, 0.0}, {&tilt, -1.0}};
    for (const auto& c : cases) {
        const auto found = SearchParts(*c.target, StartValues(*c.target), settings);
        ASSERT_TRUE(std::holds_alternative<SearchResult>(found));
        const SearchResult& r = std::get<SearchResult>(found);
        EXPECT_LT(r.roundedErrorDb, r.errorBeforeDb / 3.0);
        std::vector<double> departure = SumDb(*c.target, r.rounded);
        for (std::size_t i = 0; i < departure.size(); ++i) departure[i] -= designed.sumDb[i];
        EXPECT_NEAR(SlopePerOctave(designed.grid, departure), c.slope, 0.2) << c.slope;
    }
}

}  // namespace
}  // namespace orvane::optimize
