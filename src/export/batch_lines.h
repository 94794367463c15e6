#pragma once

// The designs of a batch: lines of overrides in the --set form, or the grid
// of a sweep of keys over ranges of values, each design numbered (its line,
// or its place in the grid, from 1).

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "designfile/design_file.h"

namespace orvane::exporting {

struct BatchDesign {
    long number = 0;
    std::vector<designfile::Override> overrides;  // after the run's own --set
    std::string error;                            // why the line is refused; empty when it is not
};

// One line of a batch file: KEY=VALUE words separated by blanks; nothing
// for a blank line or a comment ('#' starts one, to the end of the line). A
// word without '=' or a key set twice refuses the line.
std::optional<BatchDesign> ParseBatchLine(std::string_view text, long number);

// One key of a sweep and the values it takes.
struct SweepAxis {
    std::string key;
    std::vector<double> values;
};

// KEY=START:STOP:POINTS (POINTS values from START to STOP, both ends
// included, evenly spaced) or KEY=log:START:STOP:POINTS (evenly spaced in
// log: START and STOP above 0); or why the text is refused.
std::variant<SweepAxis, std::string> ParseSweepAxis(std::string_view text);

// The most designs a sweep may expand to: far more than any machine
// computes in a day, and well within a long.
inline constexpr long kMostSweepDesigns = 1L << 40;

// The number of designs of the grid of every combination of the axes (more
// than kMostSweepDesigns when there are more).
long SweepDesigns(const std::vector<SweepAxis>& axes);

// Design `number` (from 1) of that grid: the first axis changes slowest.
BatchDesign SweepDesign(const std::vector<SweepAxis>& axes, long number);

// The overrides a design is computed with: the run's, then the design's
// own, a key the design sets taking the place of the run's.
std::vector<designfile::Override> CombinedOverrides(const std::vector<designfile::Override>& run,
                                                    const std::vector<designfile::Override>& own);

}  // namespace orvane::exporting
