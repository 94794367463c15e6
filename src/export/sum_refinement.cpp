#include "export/sum_refinement.h"

#include <cmath>

#include "model/analysis.h"
#include "sim/sweeps.h"

namespace orvane::exporting {

namespace {

// One pass of the sweep's column kernels holds 65 points, so a round of
// the minimum's search costs the same as one point; three rounds narrow
// two grid steps of the graphs' grid to 4e-6 of the frequency.
constexpr int kMinimumPoints = 65;
constexpr int kMinimumRounds = 3;
// A crossing's two rounds of 21 points narrow one grid step to 3e-4 of the
// frequency before the interpolation.
constexpr int kCrossingPoints = 21;
constexpr int kCrossingRounds = 2;

// `count` points from `low` to `high`, evenly spaced in log frequency, both
// ends exactly as given (so the ends are the very points already known).
std::vector<double> LogPoints(double low, double high, int count) {
    std::vector<double> points(static_cast<std::size_t>(count));
    const double ratio = std::log(high / low);
    for (int k = 0; k < count; ++k) {
        points[static_cast<std::size_t>(k)] = low * std::exp(ratio * k / (count - 1));
    }
    points.front() = low;
    points.back() = high;
    return points;
}

}  // namespace

SumLevels SumLevelsOf(const Design& design) {
    return [&design, angles = DefaultAnalysis().offAxisAngles](std::span<const double> frequencies) {
        const CurveSweep sweep = SweepCurves(design, {frequencies, angles, kListenerSumLevels});
        const std::span<const double> levels = sweep[Curve::kListenerSum].level;
        return std::vector<double>(levels.begin(), levels.end());
    };
}

LevelAt LowestBetween(const SumLevels& sum, double low, double high) {
    LevelAt lowest;
    for (int round = 0; round < kMinimumRounds; ++round) {
        const std::vector<double> f = LogPoints(low, high, kMinimumPoints);
        const std::vector<double> level = sum(f);
        std::size_t k = 0;
        for (std::size_t i = 1; i < level.size(); ++i) {
            if (level[i] < level[k]) k = i;
        }
        lowest = {f[k], level[k]};
        low = f[k == 0 ? 0 : k - 1];
        high = f[k + 1 == f.size() ? k : k + 1];
    }
    return lowest;
}

double CrossingBetween(const SumLevels& sum, double low, double high, double threshold) {
    double lowLevel = threshold;
    double highLevel = threshold;
    for (int round = 0; round < kCrossingRounds; ++round) {
        const std::vector<double> f = LogPoints(low, high, kCrossingPoints);
        const std::vector<double> level = sum(f);
        // The highest step that crosses: the first one met coming down.
        std::size_t k = f.size() - 2;
        while (k > 0 && !(level[k] < threshold && level[k + 1] >= threshold)) --k;
        low = f[k];
        high = f[k + 1];
        lowLevel = level[k];
        highLevel = level[k + 1];
    }
    const double t = (threshold - lowLevel) / (highLevel - lowLevel);
    return std::exp(std::log(low) + t * std::log(high / low));
}

}  // namespace orvane::exporting
