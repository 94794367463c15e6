#include "export/export_grid.h"

#include <cmath>

#include "model/analysis.h"

namespace orvane::exporting {

std::vector<double> ExportGrid(std::optional<int> pointsPerOctave) {
    std::vector<double> grid;
    if (!pointsPerOctave) {
        const Analysis classic = DefaultAnalysis();
        return {classic.grid.begin(), classic.grid.end()};
    }
    const int n = *pointsPerOctave;
    // Counted from the number of octaves, so rounding never adds a point
    // past 20 kHz or drops the last one below it.
    const int last = static_cast<int>(
        std::floor(n * std::log2(kHighestFrequency / kLowestFrequency) + 1e-9));
    for (int k = 0; k <= last; ++k) {
        grid.push_back(kLowestFrequency * std::exp2(static_cast<double>(k) / n));
    }
    // The band ends at 20 kHz itself: a last step shorter than the others
    // reaches it, and a point that rounding left a hair below it becomes it.
    if (kHighestFrequency / grid.back() < 1.0 + 1e-9) {
        grid.back() = kHighestFrequency;
    } else {
        grid.push_back(kHighestFrequency);
    }
    return grid;
}

}  // namespace orvane::exporting
