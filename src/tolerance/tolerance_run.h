#pragma once

// A tolerance run: many builds of a design (build_model.h), worked in
// parallel, and what they show: the percentile curves, the share of builds
// within the window of the nominal one, the difference a stereo pair shows
// and the values that cause the spread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolerance/build_model.h"

namespace orvane::tolerance {

// The band the figures are judged over.
inline constexpr double kBandLow = 100.0;
inline constexpr double kBandHigh = 15000.0;

// Every build's levels and drawn changes, build b in its own slot (rows of
// the frequencies and of the variables), so that threads never share one.
struct BuildRecords {
    std::size_t frequencies = 0;
    std::size_t variables = 0;
    std::vector<double> levels;
    std::vector<double> changes;
    std::size_t done = 0;  // builds 0 to done - 1 are worked

    std::span<const double> LevelsOf(std::size_t b) const {
        return {levels.data() + b * frequencies, frequencies};
    }
    std::span<const double> ChangesOf(std::size_t b) const {
        return {changes.data() + b * variables, variables};
    }
};

// Room for `builds` builds of the model.
BuildRecords EmptyRecords(const BuildModel& model, std::size_t builds);

// Works builds records.done to records.done + count - 1 (no further than
// the room) on `threads` threads (at least 1), each build from its own
// stream, and moves records.done on. The figures do not depend on the
// number of threads or on how the builds are split into calls.
void RunBuilds(const BuildModel& model, BuildRecords& records, std::size_t count,
               unsigned threads);

// The number of threads to use: the machine's cores.
unsigned MachineThreads();

struct Cause {
    std::string name;
    double share = 0.0;  // of the first-order variance, 0 to 1
};

struct ToleranceSummary {
    std::size_t builds = 0;
    std::uint64_t seed = 0;
    double windowDb = 0.0;
    std::vector<double> frequencies;
    std::vector<double> nominal;  // dB, the build with every value at its nominal
    std::vector<double> p5, p50, p95;
    // Of the builds whose level stays within +-windowDb of the nominal at
    // every point of the band.
    double shareWithin = 0.0;
    // Over pairs of builds (0 and 1, 2 and 3, ...: independent draws), the
    // 95th percentile of the largest level difference in the band; none
    // with fewer than two builds.
    std::optional<double> pairDifferenceDb;
    // The largest first.
    std::vector<Cause> causes;
};

// The figures of the builds worked so far (at least one). Refuses (an
// error text) builds whose levels are not finite and a grid with no point
// in the band.
struct SummaryOutcome {
    std::optional<ToleranceSummary> summary;
    std::string error;
};
SummaryOutcome Summarise(const BuildModel& model, const BuildRecords& records);

// The p-th quantile (0 to 1) of sorted values, linear between neighbours;
// equal neighbours give their value to the bit.
double Quantile(std::span<const double> sorted, double p);

}  // namespace orvane::tolerance
