#pragma once

// A batch of designs computed on several threads: the base design file
// parsed once and shared read-only, each design read from it with its own
// overrides and computed whole on one thread, its result written into its
// own place, so the results are the same bits for any number of threads.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "export/batch_lines.h"
#include "export/export_run.h"

namespace orvane::exporting {

// One design's result: the overrides it was computed with, its summary
// (none when it was refused) and opt-in figures, and what went wrong (a
// refusal, or a file that could not be written).
struct BatchResult {
    long number = 0;
    std::vector<designfile::Override> overrides;
    std::optional<SumSummary> summary;
    std::vector<NamedFigure> figures;
    std::string error;
};

// The folder of design `number` within the batch's --out folder: its number
// with six digits at least, so that the folders list in order.
std::filesystem::path DesignFolder(const std::filesystem::path& out, long number);

// One design, with what every design of the batch shares: the run's
// request (its own --set, grid, band, files, opt-in figures; `out` is the
// folder the designs' folders go in). Without --out only the acoustic sum is
// computed, as the figures need it; with it, every curve and file as a
// single run writes.
BatchResult ComputeDesign(const designfile::ParsedDesign& base, const ExportRequest& run,
                          const BatchDesign& design);

// Every design on `jobs` threads (1: on the caller's), results in the
// order of `designs`.
std::vector<BatchResult> ComputeDesigns(const designfile::ParsedDesign& base,
                                        const ExportRequest& run,
                                        std::span<const BatchDesign> designs, int jobs);

}  // namespace orvane::exporting
