// Cost of the network optimizer on the built-in three-way design into its
// drivers' model impedances (Zobels across them, lossy parts): one
// evaluation of the error, and the whole search to the rounded parts.
#include <benchmark/benchmark.h>

#include "model/design.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

namespace orvane::optimize {
namespace {

struct Fixture {
    Design design = DefaultDesign();
    network::PartsList list;
    NetworkTarget target;

    Fixture() {
        design.electrical.woofer = {6.0, 0.9, 0.45, 3.5, true};
        design.electrical.midrange = {5.8, 0.25, 0.5, 3.0, true};
        design.electrical.tweeter = {4.6, 0.02, 1.2, 2.5, true};
        design.losses.dcrPerMh = 0.3;
        design.losses.esrOhm = 0.05;
        list = network::MakePartsList(network::DesignSections(design), {8, 8, 8});
        target = TargetOf(design, list, network::LoadsOf(design, {8, 8, 8}), {});
    }
};

// One evaluation: every ladder solved at the 175 points and the sum formed.
void BM_OptimizeErrorEvaluation(benchmark::State& state) {
    const Fixture f;
    const PartValues start = StartValues(f.target);
    for (auto _ : state) benchmark::DoNotOptimize(ErrorDb(f.target, start));
}
BENCHMARK(BM_OptimizeErrorEvaluation)->Unit(benchmark::kMicrosecond);

// The target worked out, the search with its restarts and the rounding.
void BM_OptimizeBuiltInThreeWay(benchmark::State& state) {
    const Fixture f;
    int evaluations = 0;
    for (auto _ : state) {
        const NetworkTarget target =
            TargetOf(f.design, f.list, network::LoadsOf(f.design, {8, 8, 8}), {});
        const auto r = SearchParts(target, StartValues(target), {});
        evaluations = std::get<SearchResult>(r).evaluations;
        benchmark::DoNotOptimize(r);
    }
    state.counters["evaluations"] = evaluations;
    state.counters["parts"] = static_cast<double>(StartValues(f.target).size());
}
BENCHMARK(BM_OptimizeBuiltInThreeWay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvane::optimize
