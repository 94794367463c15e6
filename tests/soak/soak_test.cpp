// Random keys through the whole program on every adapter: nothing crashes or
// hangs, the record stays finite, and Escapes always lead out.

#include <gtest/gtest.h>

#include "soak/soak_runner.h"

namespace orvane::soak {
namespace {

class Soak : public ::testing::TestWithParam<std::string_view> {};

// One test per adapter, so that ctest can run them side by side. Sized to
// keep each well under ten seconds in the sanitizer build.
TEST_P(Soak, RandomKeysKeepTheInvariants) {
    // Each adapter gets seeds of its own. Fourteen runs: now that Escape
    // leaves forms, fewer runs than that leave one adapter's seeds short of
    // the midrange form.
    const auto adapters = NamedAdapters();
    std::uint32_t index = 0;
    while (index < adapters.size() && adapters[index].name != GetParam()) ++index;
    // Every fourth run starts from a design at the edges of the file's ranges.
    const SoakPlan plan{.firstSeed = 1000 * (index + 1), .runsPerAdapter = 14, .keysPerRun = 2500,
                        .edgeEvery = 4};

    const SoakTotals totals = SoakAdapter(GetParam(), plan);
    PrintTotals(GetParam(), totals);
    EXPECT_EQ(totals.findings, 0);
    EXPECT_GE(totals.keysRead, 24000u);

    // The mix is only worth its keys if it gets deep: every form, the graph
    // screens and the polar prompt.
    for (const char* state :
         {"menu bar", "Ways menu", "Configuration menu", "Driver menu", "Geometry menu",
          "Graph menu", "Boundary menu", "graph on screen", "pattern prompt",
          "form Woofer Data", "form Midrange Data", "form Tweeter Data", "form Geometric Data",
          "form Two-Way Crossover Data", "form Three-Way Crossover Data"}) {
        EXPECT_TRUE(totals.statesSeen.contains(state)) << "never reached: " << state;
    }
}

std::vector<std::string_view> AdapterNames() {
    std::vector<std::string_view> names;
    for (const NamedAdapter& a : NamedAdapters()) names.push_back(a.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, Soak, ::testing::ValuesIn(AdapterNames()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orvane::soak
