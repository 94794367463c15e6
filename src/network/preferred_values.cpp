#include "network/preferred_values.h"

#include <array>
#include <cmath>

namespace orvane::network {

namespace {

constexpr std::array<double, 6> kE6 = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
constexpr std::array<double, 12> kE12 = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7,
                                         3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
constexpr std::array<double, 24> kE24 = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0,
                                         2.2, 2.4, 2.7, 3.0, 3.3, 3.6, 3.9, 4.3,
                                         4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};

}  // namespace

std::string_view SeriesName(PreferredSeries series) {
    switch (series) {
        case PreferredSeries::kE6: return "E6";
        case PreferredSeries::kE12: return "E12";
        case PreferredSeries::kE24: return "E24";
    }
    return "";
}

std::span<const double> SeriesMantissas(PreferredSeries series) {
    switch (series) {
        case PreferredSeries::kE6: return kE6;
        case PreferredSeries::kE12: return kE12;
        case PreferredSeries::kE24: return kE24;
    }
    return kE12;
}

double RoundToSeries(double value, PreferredSeries series) {
    if (!(value > 0.0) || !std::isfinite(value)) return value;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    double best = value;
    double bestDistance = INFINITY;
    // The candidates of this decade and the 10 that starts the next one.
    auto consider = [&](double candidate) {
        const double distance = std::fabs(std::log(value / candidate));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    };
    for (double m : SeriesMantissas(series)) consider(m * decade);
    consider(10.0 * decade);
    return best;
}

}  // namespace orvane::network
