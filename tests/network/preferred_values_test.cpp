#include <gtest/gtest.h>

#include "network/preferred_values.h"

namespace orvane::network {
namespace {

struct RoundingCase {
    double value;
    PreferredSeries series;
    double expected;
};

// Nearest by ratio: between 1.0 and 1.2 the boundary is sqrt(1.2) = 1.0954,
// between 8.2 and 10 it is 9.055; decades and the top of a decade carry.
TEST(PreferredValues, RoundsToTheNearestValueOfTheSeries) {
    const RoundingCase cases[] = {
        {1.09, PreferredSeries::kE12, 1.0},     {1.10, PreferredSeries::kE12, 1.2},
        {9.0, PreferredSeries::kE12, 8.2},      {9.1, PreferredSeries::kE12, 10.0},
        {0.00047, PreferredSeries::kE12, 0.00047}, {3.52e-6, PreferredSeries::kE12, 3.3e-6},
        {1219.0, PreferredSeries::kE12, 1200.0}, {11.98, PreferredSeries::kE12, 12.0},
        {2.69, PreferredSeries::kE6, 2.2},      {2.70, PreferredSeries::kE6, 3.3},
        {9.0, PreferredSeries::kE6, 10.0},      {5.5, PreferredSeries::kE6, 4.7},
        {9.5, PreferredSeries::kE24, 9.1},      {9.6, PreferredSeries::kE24, 10.0},
        {1.05, PreferredSeries::kE24, 1.1},     {0.052, PreferredSeries::kE24, 0.051},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_NEAR(RoundToSeries(c.value, c.series), c.expected, c.expected * 1e-12)
            << c.value << " in " << SeriesName(c.series);
    }
    EXPECT_EQ(RoundToSeries(0.0, PreferredSeries::kE12), 0.0);
}

}  // namespace
}  // namespace orvane::network
