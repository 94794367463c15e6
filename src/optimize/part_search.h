#pragma once

// The search for the part values that bring the as-built response closest
// to its target (network_error.h), and their rounding to a series.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "network/preferred_values.h"
#include "optimize/free_variables.h"
#include "optimize/network_error.h"

namespace orvane::optimize {

struct SearchSettings {
    std::uint64_t seed = 1;
    int restarts = 3;            // searches after the first, from seeded starts
    double lowerFactor = 0.25;   // each free value's bounds, times its start
    double upperFactor = 4.0;
    std::vector<bool> locked;    // by part (StartValues' order); none: every part free
    network::PreferredSeries series = network::PreferredSeries::kE12;
    // Each section's frequency free where its parts alone cannot slide it
    // (free_variables.h). The ways' levels are free when the target was
    // made with ErrorSettings' freeLevels.
    bool freeCrossovers = false;
};

// How far a search has come: the best error so far and the evaluations.
struct SearchProgress {
    double bestErrorDb = 0.0;
    int evaluations = 0;
    double fraction = 0.0;  // of the evaluations the search may take
};
// Called every so many evaluations; false stops the search, keeping the
// best found so far.
using ProgressFunction = std::function<bool(const SearchProgress&)>;

struct SearchResult {
    PartValues start;
    PartValues continuous;
    PartValues rounded;
    double errorBeforeDb = 0.0;  // the start
    double errorAfterDb = 0.0;   // the continuous optimum: the best values found (the
                                 // rounded ones, where the rounding's refits found better)
    double roundedErrorDb = 0.0;
    int evaluations = 0;
    double seconds = 0.0;
    bool stopped = false;        // by the progress function
    // Each way's level and section frequency, of the rounded parts.
    std::vector<WayFound> ways;
    // The phase term's measure (PhaseErrorDeg), at the start and rounded.
    double phaseBeforeDeg = 0.0;
    double phaseRoundedDeg = 0.0;
};

// Why the search cannot be made (one line), or nothing.
std::string RefusalOf(const NetworkTarget& target, const SearchSettings& settings);

// The search from `start` (the synthesised values: StartValues), or the
// refusal. Deterministic: the same target, start and seed give the same
// values to the last bit. A pad whose level is free and stays below
// 0.1 dB is left out of the rounded parts (series 0 ohm, shunt open).
std::variant<SearchResult, std::string> SearchParts(const NetworkTarget& target,
                                                    const PartValues& start,
                                                    const SearchSettings& settings,
                                                    const ProgressFunction& progress = {});

// The values rounded to the series, each to the value just below or just
// above it: from the nearest of each, single parts and pairs moved to
// their other neighbour while that lowers the error. Locked parts (and
// pads left out) keep their value.
struct RoundedParts {
    PartValues values;
    int evaluations = 0;  // of the error, the rounding's own
};
RoundedParts RoundToSeries(const NetworkTarget& target, const PartValues& values,
                           const std::vector<bool>& locked, network::PreferredSeries series);

// The series values on either side of `value` (> 0): equal when it is one.
struct SeriesNeighbours {
    double below = 0.0;
    double above = 0.0;
};
SeriesNeighbours NeighboursInSeries(double value, network::PreferredSeries series);

}  // namespace orvane::optimize
