// Designs a second of a batch (orvane-export --batch, --sweep): each design
// read from the design file parsed once, with its own overrides, and its
// figures computed from the acoustic sum alone, on one thread and on every
// core, at the graphs' grid and at 48 points an octave.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <thread>
#include <vector>

#include "designfile/design_file.h"
#include "export/batch_lines.h"
#include "export/batch_run.h"
#include "export/export_grid.h"
#include "export/sum_summary.h"

namespace orvane {
namespace {

// 1,000 designs: the upper crossover frequency and the tweeter's offset
// swept over 40 and 25 values.
std::vector<exporting::BatchDesign> SweptDesigns() {
    const std::vector<exporting::SweepAxis> axes = {
        std::get<exporting::SweepAxis>(exporting::ParseSweepAxis("three_way.high_frequency=2000:4000:40")),
        std::get<exporting::SweepAxis>(exporting::ParseSweepAxis("geometry.tweeter_offset=0:1:25")),
    };
    std::vector<exporting::BatchDesign> designs;
    for (long n = 1; n <= exporting::SweepDesigns(axes); ++n) designs.push_back(exporting::SweepDesign(axes, n));
    return designs;
}

// The CPU time of the whole process, all its threads.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Arguments: points an octave (0: the graphs' grid), threads (0: every core).
void BM_BatchDesigns(benchmark::State& state) {
    const designfile::ParsedDesign base =
        designfile::ParseDesign(designfile::DesignText(designfile::BuiltInDesign()), "design.toml");
    exporting::ExportRequest run;
    if (state.range(0) > 0) run.pointsPerOctave = static_cast<int>(state.range(0));
    const int jobs = state.range(1) > 0 ? static_cast<int>(state.range(1))
                                        : static_cast<int>(std::thread::hardware_concurrency());
    const std::vector<exporting::BatchDesign> designs = SweptDesigns();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto results = exporting::ComputeDesigns(base, run, designs, jobs);
        benchmark::DoNotOptimize(results.data());
    }
    const double designsDone = static_cast<double>(state.iterations()) * static_cast<double>(designs.size());
    state.SetItemsProcessed(static_cast<long>(designsDone));
    state.counters["jobs"] = jobs;
    // Designs a second of the CPU time of every thread: what the threads
    // cost beyond one, whatever share of the cores a busy machine leaves.
    state.counters["per_cpu_s"] = designsDone / (ProcessCpuSeconds() - cpuBefore);
}
BENCHMARK(BM_BatchDesigns)
    ->ArgNames({"per_octave", "jobs"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({48, 1})
    ->Args({48, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What one design costs, part by part: reading it from the parsed file with
// two overrides, and its figures from the sum at the graphs' grid.
void BM_BatchDesignRead(benchmark::State& state) {
    const designfile::ParsedDesign base =
        designfile::ParseDesign(designfile::DesignText(designfile::BuiltInDesign()), "design.toml");
    const std::vector<designfile::Override> overrides = {{"three_way.high_frequency", "3200"},
                                                         {"geometry.tweeter_offset", "0.5"}};
    for (auto _ : state) benchmark::DoNotOptimize(designfile::ReadParsed(base, overrides).design);
}
BENCHMARK(BM_BatchDesignRead)->Unit(benchmark::kMicrosecond);

// The figures alone: the sum at the 65 points, then the notch's and the
// falls' searches on the model (five more passes of 65 points).
void BM_BatchDesignFigures(benchmark::State& state) {
    const Design design = designfile::BuiltInDesign();
    const std::vector<double> grid = exporting::ExportGrid(std::nullopt);
    for (auto _ : state) {
        const exporting::SumLevels sum = exporting::SumLevelsOf(design);
        benchmark::DoNotOptimize(exporting::SummarizeSum(grid, sum(grid), exporting::Band{}, sum));
    }
}
BENCHMARK(BM_BatchDesignFigures)->Unit(benchmark::kMicrosecond);

// One pass of the acoustic sum alone over the 65 points.
void BM_ListenerSumSweep(benchmark::State& state) {
    const Design design = designfile::BuiltInDesign();
    const std::vector<double> grid = exporting::ExportGrid(std::nullopt);
    const exporting::SumLevels sum = exporting::SumLevelsOf(design);
    for (auto _ : state) benchmark::DoNotOptimize(sum(grid));
}
BENCHMARK(BM_ListenerSumSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
