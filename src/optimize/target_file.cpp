#include "optimize/target_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "measurement/log_curve.h"

namespace orvane::optimize {

namespace {

// How far a file's end may fall short of the band's and still cover it: the
// round-off of frequencies written with a few decimals.
constexpr double kSameFrequency = 1e-9;

std::string Hz(double f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g Hz", f);
    return text;
}

// The file as a curve of levels in log frequency (its phase is not used:
// the error compares levels).
measurement::LogCurve LevelCurve(const measurement::MeasuredPoints& file) {
    measurement::LogCurve c;
    for (std::size_t i = 0; i < file.Size(); ++i) {
        c.logFrequency.push_back(std::log(file.frequency[i]));
        c.level.push_back(file.value[i]);
    }
    c.phase.assign(file.Size(), 0.0);
    return c;
}

// The running median of the file's departure from the designed sum,
// half an octave either side on the error's 24 points an octave (fewer,
// evenly, at the band's ends): a tilt or a shelf passes unchanged, a notch
// or peak narrower than half an octave does not.
constexpr int kMedianHalfWidth = 12;

std::vector<double> RunningMedian(const std::vector<double>& values) {
    const int n = static_cast<int>(values.size());
    std::vector<double> out(values.size());
    for (int i = 0; i < n; ++i) {
        const int k = std::min({kMedianHalfWidth, i, n - 1 - i});
        std::vector<double> window(values.begin() + (i - k), values.begin() + (i + k + 1));
        std::nth_element(window.begin(), window.begin() + k, window.end());
        out[static_cast<std::size_t>(i)] = window[static_cast<std::size_t>(k)];
    }
    return out;
}

double Mean(std::span<const double> values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace

std::variant<std::vector<double>, std::string> SumTargetOnGrid(
    const measurement::MeasuredPoints& file, std::span<const double> grid, std::string_view fileName) {
    const double low = grid.front();
    const double high = grid.back();
    if (file.Size() == 0 || file.frequency.front() > low * (1.0 + kSameFrequency) ||
        file.frequency.back() < high * (1.0 - kSameFrequency)) {
        std::string says(fileName);
        if (file.Size() == 0) {
            says += " holds no points";
        } else {
            says += " covers ";
            says += Hz(file.frequency.front());
            says += " to ";
            says += Hz(file.frequency.back());
        }
        says += ", not the band ";
        says += Hz(low);
        says += " to ";
        says += Hz(high);
        return says;
    }
    const measurement::LogCurve curve = LevelCurve(file);
    std::vector<double> levels;
    levels.reserve(grid.size());
    for (double f : grid) levels.push_back(measurement::Interpolate(curve, f).level);
    return levels;
}

void FollowSumTarget(NetworkTarget& target, std::span<const double> levels) {
    const double offset = Mean(target.sumDb) - Mean(levels);
    std::vector<double> departure(target.grid.size());
    for (std::size_t i = 0; i < departure.size(); ++i) departure[i] = levels[i] + offset - target.sumDb[i];
    const std::vector<double> broad = RunningMedian(departure);
    for (std::size_t i = 0; i < target.grid.size(); ++i) {
        const double gain = std::pow(10.0, broad[i] / 20.0);
        for (WayTarget& way : target.ways) way.section[i] *= gain;
        target.sumDb[i] += departure[i];
    }
}

}  // namespace orvane::optimize
