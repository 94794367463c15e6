#pragma once

// The soak loop shared by the normal-suite soak and the long soak: seeded
// random runs on every adapter, a finding shrunk to a small script and
// reported with its adapter and seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "soak/soak_harness.h"

namespace orvane::soak {

struct SoakPlan {
    std::uint32_t firstSeed = 1;
    int runsPerAdapter = 1;
    std::size_t keysPerRun = 1000;
    // Every this many runs starts from the edge design instead of the
    // built-in one (0: none does).
    int edgeEvery = 0;
};

struct SoakTotals {
    std::size_t keysRead = 0;
    int runs = 0;
    int findings = 0;
    std::set<std::string> statesSeen;
};

// Runs the plan on one adapter; every finding fails the calling test with a
// regression script that shows it.
inline SoakTotals SoakAdapter(std::string_view adapter, const SoakPlan& plan) {
    SoakTotals totals;
    for (int r = 0; r < plan.runsPerAdapter; ++r) {
        const std::uint32_t seed = plan.firstSeed + static_cast<std::uint32_t>(r);
        const auto tokens = RandomTokens(seed, plan.keysPerRun);
        std::optional<StartDesign> start;
        if (plan.edgeEvery > 0 && r % plan.edgeEvery == plan.edgeEvery - 1) start = detail::EdgeDesign();
        const SoakOutcome out = RunSoak(adapter, tokens, true, start);
        ++totals.runs;
        totals.keysRead += out.keysRead;
        totals.statesSeen.insert(out.statesSeen.begin(), out.statesSeen.end());
        if (!out.finding.Found()) continue;
        ++totals.findings;
        const auto small = ShrinkFailure(adapter, out, start);
        const SoakOutcome again = RunSoak(adapter, small, false, start);
        ADD_FAILURE() << "adapter " << adapter << ", seed " << seed
                      << (start ? " (from the edge design)" : "") << ": " << out.finding.what
                      << "\n  shrunk script (then " << kEscapeTail
                      << " Escapes): " << JoinTokens(small)
                      << "\n  which gives: " << again.finding.what;
        if (totals.findings >= 5) break;  // enough to work on
    }
    return totals;
}

inline void PrintTotals(std::string_view adapter, const SoakTotals& totals) {
    std::cout << "soak " << adapter << ": " << totals.runs << " runs, " << totals.keysRead << " keys, "
              << totals.findings << " findings\n"
              << std::flush;
}

}  // namespace orvane::soak
