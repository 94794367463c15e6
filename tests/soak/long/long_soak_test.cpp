// The long soak: the same invariants as the normal-suite soak over many more
// and longer random runs, with seeds of its own. Run with ctest -L long.

#include <gtest/gtest.h>

#include "soak/soak_runner.h"

namespace orvane::soak {
namespace {

TEST(LongSoak, RandomKeysKeepTheInvariantsOnEveryAdapter) {
    std::uint32_t firstSeed = 1'000'000;
    for (const NamedAdapter& adapter : NamedAdapters()) {
        const SoakPlan plan{.firstSeed = firstSeed, .runsPerAdapter = 60, .keysPerRun = 10'000,
                            .edgeEvery = 4};
        firstSeed += 100'000;
        const SoakTotals totals = SoakAdapter(adapter.name, plan);
        PrintTotals(adapter.name, totals);
        EXPECT_EQ(totals.findings, 0) << adapter.name;
    }
}

}  // namespace
}  // namespace orvane::soak
