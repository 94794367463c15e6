#include "export/batch_run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "export/export_grid.h"

namespace orvane::exporting {

namespace {

// The summary of a design from its acoustic sum alone: the same values, to
// the bit, as the summary of every curve, since each point of a sweep is
// worked alone.
SumSummary SumOnlySummary(const Design& design, std::span<const double> grid, Band band) {
    const SumLevels sum = SumLevelsOf(design);
    const std::vector<double> levels = sum(grid);
    return SummarizeSum(grid, levels, band, sum);
}

BatchResult Computed(const Design& design, const ExportRequest& run, std::span<const double> grid,
                     BatchResult result) {
    if (!run.out) {
        result.summary = SumOnlySummary(design, grid, run.band);
        result.figures = OptInFigureValues(run.figures, design, {grid, run.band});
        return result;
    }
    ExportRequest own = run;
    own.out = DesignFolder(*run.out, result.number);
    const ExportResult exported = ExportDesign(design, own);
    result.summary = exported.summary;
    result.figures = exported.figures;
    result.error = exported.error;
    return result;
}

BatchResult ComputeOnGrid(const designfile::ParsedDesign& base, const ExportRequest& run,
                          std::span<const double> grid, const BatchDesign& design) {
    BatchResult result{design.number, CombinedOverrides(run.overrides, design.overrides),
                       std::nullopt, {}, design.error};
    if (!design.error.empty()) return result;
    const designfile::ReadResult read = designfile::ReadParsed(base, result.overrides);
    if (!read.design) {
        result.error = read.error;
        return result;
    }
    return Computed(*read.design, run, grid, std::move(result));
}

}  // namespace

std::filesystem::path DesignFolder(const std::filesystem::path& out, long number) {
    char name[32];
    std::snprintf(name, sizeof name, "%06ld", number);
    return out / name;
}

BatchResult ComputeDesign(const designfile::ParsedDesign& base, const ExportRequest& run,
                          const BatchDesign& design) {
    const std::vector<double> grid = ExportGrid(run.pointsPerOctave);
    return ComputeOnGrid(base, run, grid, design);
}

std::vector<BatchResult> ComputeDesigns(const designfile::ParsedDesign& base,
                                        const ExportRequest& run,
                                        std::span<const BatchDesign> designs, int jobs) {
    const std::vector<double> grid = ExportGrid(run.pointsPerOctave);
    std::vector<BatchResult> results(designs.size());
    // Each thread takes the next design not yet taken and writes only its
    // result's place; everything else it reads is const.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < designs.size(); i = next++) {
            results[i] = ComputeOnGrid(base, run, grid, designs[i]);
        }
    };
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), designs.size());
    if (threads <= 1) {
        work();
        return results;
    }
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    }
    return results;
}

}  // namespace orvane::exporting
