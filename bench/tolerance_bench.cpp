// Cost of a tolerance run: 10,000 builds of the built-in three-way (its
// parts into 8 ohm, the drivers' resonance, Q and level drawn too) at the
// graphs' 65 points, on one thread and on the machine's cores, and the
// figures worked out of them.
#include <benchmark/benchmark.h>

#include "model/analysis.h"
#include "model/design.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/parts_list.h"
#include "tolerance/tolerance_run.h"

namespace orvane::tolerance {
namespace {

constexpr std::size_t kBuilds = 10000;

BuildModel BuiltInModel(const ToleranceSettings& settings) {
    const Design design = DefaultDesign();
    const network::DriverLoads nominal{8.0, 8.0, 8.0};
    const network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    const Analysis analysis = DefaultAnalysis();
    return MakeBuildModel(design, list, network::LoadsOf(design, nominal), analysis.grid, settings);
}

// range(0): threads (0: the machine's cores); range(1): 1 when the drivers
// vary too, 0 for the parts alone.
void BM_ToleranceBuildsBuiltInThreeWay(benchmark::State& state) {
    ToleranceSettings settings;
    if (state.range(1) == 0) settings.resonance = settings.q = 0.0;
    const BuildModel model = BuiltInModel(settings);
    const unsigned threads = state.range(0) == 0 ? MachineThreads() : static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        BuildRecords records = EmptyRecords(model, kBuilds);
        RunBuilds(model, records, kBuilds, threads);
        benchmark::DoNotOptimize(records.levels.data());
    }
    state.counters["threads"] = threads;
}
BENCHMARK(BM_ToleranceBuildsBuiltInThreeWay)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The percentiles, the share, the pair difference and the causes of
// 10,000 builds.
void BM_ToleranceSummaryBuiltInThreeWay(benchmark::State& state) {
    const BuildModel model = BuiltInModel({});
    BuildRecords records = EmptyRecords(model, kBuilds);
    RunBuilds(model, records, kBuilds, MachineThreads());
    for (auto _ : state) benchmark::DoNotOptimize(Summarise(model, records));
}
BENCHMARK(BM_ToleranceSummaryBuiltInThreeWay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::tolerance
