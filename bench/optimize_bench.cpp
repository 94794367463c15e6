// Cost of the network optimizer on the built-in three-way design into its
// drivers' model impedances (Zobels across them, lossy parts): one
// evaluation of the error, and the whole search to the rounded parts.
#include <benchmark/benchmark.h>

#include "model/design.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "optimize/free_variables.h"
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

// One evaluation with the sum's error over the listening window: the
// ladders as above, then the ways summed in each of its 9 directions.
void BM_OptimizeErrorEvaluationListeningWindow(benchmark::State& state) {
    const Fixture f;
    ErrorSettings window;
    window.listeningWindow = true;
    const NetworkTarget target =
        TargetOf(f.design, f.list, network::LoadsOf(f.design, {8, 8, 8}), window);
    const PartValues start = StartValues(target);
    for (auto _ : state) benchmark::DoNotOptimize(ErrorDb(target, start));
}
BENCHMARK(BM_OptimizeErrorEvaluationListeningWindow)->Unit(benchmark::kMicrosecond);

// The listening window's target worked out: each driver in each direction
// at every point, once per run.
void BM_OptimizeListeningWindowTarget(benchmark::State& state) {
    const Fixture f;
    ErrorSettings window;
    window.listeningWindow = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TargetOf(f.design, f.list, network::LoadsOf(f.design, {8, 8, 8}), window));
    }
}
BENCHMARK(BM_OptimizeListeningWindowTarget)->Unit(benchmark::kMillisecond);

ErrorSettings EveryVariable() {
    ErrorSettings s;
    s.freeLevels = true;
    s.phaseWeight = 1.0;
    return s;
}

// One evaluation with a pad on every way and the phase term near the two
// crossovers.
void BM_OptimizeErrorEvaluationWithPhase(benchmark::State& state) {
    const Fixture f;
    const NetworkTarget target =
        TargetOf(f.design, f.list, network::LoadsOf(f.design, {8, 8, 8}), EveryVariable());
    const PartValues start = StartValues(target);
    for (auto _ : state) benchmark::DoNotOptimize(ErrorDb(target, start));
}
BENCHMARK(BM_OptimizeErrorEvaluationWithPhase)->Unit(benchmark::kMicrosecond);

// Every variable on: the ways' levels, the phase weighted in, and each
// section's first part locked so that its frequency slides.
void BM_OptimizeBuiltInThreeWayEveryVariable(benchmark::State& state) {
    const Fixture f;
    int evaluations = 0;
    std::size_t variables = 0;
    for (auto _ : state) {
        const NetworkTarget target =
            TargetOf(f.design, f.list, network::LoadsOf(f.design, {8, 8, 8}), EveryVariable());
        SearchSettings settings;
        settings.freeCrossovers = true;
        settings.locked.assign(StartValues(target).size(), false);
        std::size_t first = 0;
        for (const WayTarget& way : target.ways) {
            settings.locked[first] = true;
            first += way.elements.size();
        }
        const auto r = SearchParts(target, StartValues(target), settings);
        evaluations = std::get<SearchResult>(r).evaluations;
        variables = FreedomOf(target, StartValues(target),
                              {settings.locked, 0.25, 4.0, true, true}).variables.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["evaluations"] = evaluations;
    state.counters["variables"] = static_cast<double>(variables);
}
BENCHMARK(BM_OptimizeBuiltInThreeWayEveryVariable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvane::optimize
