#pragma once

#include <span>
#include <string_view>

namespace orvane::network {

// The preferred-number series parts are sold in.
enum class PreferredSeries { kE6, kE12, kE24 };

std::string_view SeriesName(PreferredSeries series);

// The mantissas of one decade, 1.0 to below 10.
std::span<const double> SeriesMantissas(PreferredSeries series);

// The series value nearest to `value` (> 0): nearest by ratio, since the
// series are spaced evenly on a logarithmic scale. A value that is not
// positive and finite comes back as it is.
double RoundToSeries(double value, PreferredSeries series);

}  // namespace orvane::network
