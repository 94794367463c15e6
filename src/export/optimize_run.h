#pragma once

// orvane-export --optimize: the design's crossover parts optimised into the
// drivers' impedances (optimize/), from the parts the design file stores
// when they were made for its crossover, else from the synthesised ones;
// the result as the [network.stored] table of a design file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "designfile/stored_parts.h"
#include "export/sum_summary.h"
#include "model/design.h"
#include "network/crossover_files.h"
#include "network/design_loads.h"
#include "network/parts_list.h"
#include "network/preferred_values.h"
#include "optimize/optimize_settings.h"
#include "optimize/part_search.h"

namespace orvane::exporting {

struct OptimizedParts {
    OptimizeFigures figures;
    designfile::StoredNetwork stored;  // the rounded parts, to be saved
    std::vector<std::string> notes;    // the target file's, and stored parts not taken and why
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

// The optimizer's settings of a design's [optimize] keys, its target file
// named from the design file's folder; or why not (one line).
std::variant<optimize::OptimizeSettings, std::string> OptimizeSettingsOfDesign(
    const Design& design, const std::filesystem::path& designFile);

// What --parts writes of the optimised parts `parts` (OptimizedParts::
// stored) at the impedances `nominal`: the parts list, their departures
// worked out again, and the netlist of those parts (not of the exact
// synthesised values), into the drivers' circuits with their compensation
// and the parts' losses, so that a simulator gives the levels the
// optimizer found.
std::vector<network::CrossoverFile> OptimizedCrossoverFiles(const Design& design,
                                                            const network::DriverLoads& nominal,
                                                            const designfile::StoredNetwork& parts);

// What the program gives a run beside the design: the series the parts are
// rounded to when no stored parts name one (F4's; E12 headless), and the
// search's progress, which may stop it keeping the best so far.
struct OptimizeRunOptions {
    network::PreferredSeries series = network::PreferredSeries::kE12;
    optimize::ProgressFunction progress;
};

// The search with `settings` (OptimizeSettingsOfDesign; its seed, locks and
// series are set here: the seed given, the stored parts' locks and series,
// else the options' series), or why it cannot be made (one line).
std::variant<OptimizedParts, std::string> OptimizeDesign(
    const Design& design, const network::DriverLoads& nominal,
    const network::MeasuredImpedances& measured,
    const std::optional<designfile::StoredNetwork>& stored,
    const optimize::OptimizeSettings& settings, std::uint64_t seed,
    const OptimizeRunOptions& options = {});

}  // namespace orvane::exporting
