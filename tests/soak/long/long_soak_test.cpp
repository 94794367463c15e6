// The long soak: the same invariants as the normal-suite soak over many more
// and longer random runs, with seeds of its own. Run with ctest -L long.

#include <gtest/gtest.h>

#include "soak/soak_runner.h"

namespace orvane::soak {
namespace {

class LongSoak : public ::testing::TestWithParam<std::string_view> {};

// One test per adapter, so that a run under the sanitizers can take them side
// by side (--gtest_filter); ctest runs them all in one go.
TEST_P(LongSoak, RandomKeysKeepTheInvariants) {
    const auto adapters = NamedAdapters();
    std::uint32_t index = 0;
    while (index < adapters.size() && adapters[index].name != GetParam()) ++index;
    const SoakPlan plan{.firstSeed = 1'000'000 + 100'000 * index, .runsPerAdapter = 60,
                        .keysPerRun = 10'000, .edgeEvery = 4};
    const SoakTotals totals = SoakAdapter(GetParam(), plan);
    PrintTotals(GetParam(), totals);
    EXPECT_EQ(totals.findings, 0) << GetParam();
}

std::vector<std::string_view> AdapterNames() {
    std::vector<std::string_view> names;
    for (const NamedAdapter& a : NamedAdapters()) names.push_back(a.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, LongSoak, ::testing::ValuesIn(AdapterNames()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orvane::soak
