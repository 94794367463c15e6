#pragma once

// orvane-export --optimize: the design's crossover parts optimised into the
// drivers' impedances (optimize/), from the parts the design file stores
// when they were made for its crossover, else from the synthesised ones;
// the result as the [network.stored] table of a design file.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "designfile/stored_parts.h"
#include "export/sum_summary.h"
#include "model/design.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "network/preferred_values.h"
#include "optimize/part_search.h"

namespace orvane::exporting {

struct OptimizedParts {
    OptimizeFigures figures;
    designfile::StoredNetwork stored;  // the rounded parts, to be saved
    std::vector<std::string> notes;    // stored parts not taken, and why
};

// The fingerprint of the crossover inputs a list's parts are made for: each
// section's function and the nominal load.
std::string CrossoverInputsPrint(const network::PartsList& list);

// Whether a list took a design file's stored parts: none stored, taken (in
// place of the rounded parts, the departures worked out again), or stale
// (made for another crossover: the list keeps its synthesised parts). Taken
// parts keep their locks.
enum class StoredFit { kNone, kTaken, kStale };
StoredFit TakeStoredParts(network::PartsList& list,
                          const std::optional<designfile::StoredNetwork>& stored);

// The list's parts (their values as the list has them, rounded or set by
// hand, its series, their locks) as a design's stored parts, made for the
// list's crossover. Every section must be realisable, else the parts read
// back as stale.
designfile::StoredNetwork StoredPartsOf(const network::PartsList& list);

// `values` (every section's elements in order, as optimize::StartValues
// gives them) in place of the list's rounded parts, the departures worked
// out again. Every section must be realisable.
void ApplyPartValues(network::PartsList& list, const std::vector<double>& values);

// The same by section (optimize::WayValues): each section's values, its
// reactive elements' and its pad's, where a pad may be one free levels
// added to a section synthesised without one (it joins the parts) or be
// left out (its resistors leave them); the parts are numbered again then.
void ApplyWayValues(network::PartsList& list, const std::vector<std::vector<double>>& values);

// What the program gives a run beside the design: the series the parts are
// rounded to when no stored parts name one (F4's; E12 headless), and the
// search's progress, which may stop it keeping the best so far.
struct OptimizeRunOptions {
    network::PreferredSeries series = network::PreferredSeries::kE12;
    optimize::ProgressFunction progress;
};

// The search, or why it cannot be made (one line).
std::variant<OptimizedParts, std::string> OptimizeDesign(
    const Design& design, const network::DriverLoads& nominal,
    const network::MeasuredImpedances& measured,
    const std::optional<designfile::StoredNetwork>& stored, std::uint64_t seed,
    const OptimizeRunOptions& options = {});

}  // namespace orvane::exporting
