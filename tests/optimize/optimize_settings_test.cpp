// The [optimize] keys' octave weights as the optimizer's error weighs them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "model/design.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "optimize/network_error.h"
#include "optimize/optimize_settings.h"

namespace orvane::optimize {
namespace {

ErrorSettings ErrorOf(const OptimizeKeys& keys) {
    const auto s = OptimizeSettingsOf(keys, "");
    EXPECT_TRUE(std::holds_alternative<OptimizeSettings>(s)) << std::get<std::string>(s);
    return std::get<OptimizeSettings>(s).error;
}

// The E12 parts of the built-in three-way, whose levels depart from the
// designed response, weighed over the error settings `e`.
double RoundedErrorDb(const ErrorSettings& e) {
    const Design design = DefaultDesign();
    const auto list = network::MakePartsList(network::DesignSections(design), {8, 8, 8},
                                             network::PreferredSeries::kE12);
    const auto loads = network::LoadsOf(design, {8, 8, 8});
    PartValues rounded;
    for (const auto& s : list.sections) {
        for (const auto& part : network::AllElements(s.rounded)) rounded.push_back(part.value);
    }
    return ErrorDb(TargetOf(design, list, loads, e), rounded);
}

// Weight 0 on the octaves 31.5 to 125 Hz and 8 and 16 kHz leaves the points
// of the 100 Hz to 15 kHz grid from 176.8 Hz (250/sqrt 2) up to 5657 Hz
// (4000 sqrt 2): on 24 points an octave from 100 Hz, those of 100 * 2^(k/24)
// with k from 20 to 139. The error is that of the band of just those points.
TEST(OctaveWeights, ZeroOutsideANarrowBandGivesThatBandsError) {
    OptimizeKeys keys;
    keys.octaveWeights = std::array<double, kOctaveBands>{0, 0, 0, 1, 1, 1, 1, 1, 0, 0};
    const double weighted = RoundedErrorDb(ErrorOf(keys));

    OptimizeKeys narrow;
    narrow.lowHz = 100.0 * std::exp2(20.0 / 24.0);
    narrow.highHz = 100.0 * std::exp2(139.0 / 24.0);
    const double band = RoundedErrorDb(ErrorOf(narrow));
    const double whole = RoundedErrorDb(ErrorOf({}));
    EXPECT_GT(band, 0.05);
    EXPECT_GT(std::abs(band - whole), 0.01);  // the band shows the weights took effect
    EXPECT_NEAR(weighted, band, 1e-9 * band);

    // Every octave 1 is no weighting at all, bit for bit.
    keys.octaveWeights->fill(1.0);
    EXPECT_EQ(RoundedErrorDb(ErrorOf(keys)), whole);
}

// Nothing left to fit when every point of the band weighs 0, refused in one
// line; an octave that reaches into the band is enough.
TEST(OctaveWeights, ABandThatWeighsNothingIsRefused) {
    const struct {
        double low;
        double high;
        std::array<double, kOctaveBands> weights;
        bool refused;
    } cases[] = {
        {100, 15000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {400, 4000, {1, 1, 1, 0, 0, 0, 0, 0, 1, 1}, true},
        {400, 4000, {1, 1, 1, 0, 0, 0, 0, 0.5, 1, 1}, false},  // 2828 to 4000 Hz
        {100, 15000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},   // 11314 to 15000 Hz
        {10, 30, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},       // below 22 Hz: the lowest octave's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        OptimizeKeys keys;
        keys.lowHz = c.low;
        keys.highHz = c.high;
        keys.octaveWeights = c.weights;
        const auto s = OptimizeSettingsOf(keys, "");
        ASSERT_EQ(std::holds_alternative<std::string>(s), c.refused);
        if (!c.refused) continue;
        char want[200];
        std::snprintf(want, sizeof want,
                      "optimize.octave_weights: every octave of the band %g Hz to %g Hz weighs 0: "
                      "there is nothing to fit",
                      c.low, c.high);
        EXPECT_EQ(std::get<std::string>(s), want);
    }
}

}  // namespace
}  // namespace orvane::optimize
