// Cost of the crossover parts of the built-in design (three sections at
// 8 ohm), what the parts window and --parts compute.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/design.h"
#include "network/design_sections.h"
#include "network/ladder_synthesis.h"
#include "network/parts_list.h"

namespace orvane::network {
namespace {

std::vector<DesignSection> BuiltInSections() {
    const Design design = DefaultDesign();
    return DesignSections(design);
}

// Every section's ladder and its E12 parts.
void BM_SynthesiseAndRoundBuiltInDesign(benchmark::State& state) {
    const auto sections = BuiltInSections();
    for (auto _ : state) {
        for (const DesignSection& s : sections) {
            const SectionNetwork exact = SynthesiseSection(s.function, 8.0);
            benchmark::DoNotOptimize(RoundedNetwork(exact, PreferredSeries::kE12));
        }
    }
}
BENCHMARK(BM_SynthesiseAndRoundBuiltInDesign)->Unit(benchmark::kMicrosecond);

// The whole parts list: synthesis, rounding, and the departure of the
// rounded networks by nodal analysis at the 531 grid points.
void BM_PartsListBuiltInDesign(benchmark::State& state) {
    const auto sections = BuiltInSections();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakePartsList(sections, {8.0, 8.0, 8.0}));
    }
}
BENCHMARK(BM_PartsListBuiltInDesign)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::network
