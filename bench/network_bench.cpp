// Cost of the crossover parts of the built-in design (three sections at
// 8 ohm), what the parts window and --parts compute.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "asbuilt/as_built_sweep.h"
#include "model/analysis.h"
#include "model/design.h"
#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/list_as_built.h"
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

namespace orvane::network {

// The built-in design with electrical data for its three drivers (its
// woofer in its vented box), the E12 parts at 8 ohm, and the grid: the
// graphs' 65 points, or 48 points an octave (531).
struct AsBuiltCase {
    std::vector<double> grid;
    std::vector<BuiltWay> ways;
    std::vector<std::vector<std::complex<double>>> loads;
    Losses losses{0.4, 0.02};

    explicit AsBuiltCase(int perOctave) {
        Design design = DefaultDesign();
        design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, false};
        design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, false, true};
        design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, false};
        if (perOctave == 0) {
            const Analysis a = DefaultAnalysis();
            grid.assign(a.grid.begin(), a.grid.end());
        } else {
            for (int k = 0; 10.0 * std::exp2(double(k) / perOctave) <= 20000.0; ++k) {
                grid.push_back(10.0 * std::exp2(double(k) / perOctave));
            }
        }
        const PartsList list = MakePartsList(DesignSections(design), {8.0, 8.0, 8.0});
        const DesignLoads real = LoadsOf(design, {8.0, 8.0, 8.0});
        ways = BuiltWaysOf(list, real, NetlistValues::kRounded, true);
        loads = LoadColumns(list, real, grid);
    }
};

namespace {

// The value interface an optimizer calls: part values and loads in, each
// way's voltage, their sum and the amplifier's load out.
void BM_AsBuiltBuiltInDesign(benchmark::State& state) {
    const AsBuiltCase c(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(AsBuilt(c.ways, c.losses, c.grid, c.loads));
    state.SetLabel(std::to_string(c.grid.size()) + " points");
}
BENCHMARK(BM_AsBuiltBuiltInDesign)->Arg(0)->Arg(48)->Unit(benchmark::kMicrosecond);

// The drivers' impedances from their circuits at the grid (what the loads
// above are made of).
void BM_DriverImpedancesBuiltInDesign(benchmark::State& state) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, false};
    design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, false, true};
    design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, false};
    const AsBuiltCase c(static_cast<int>(state.range(0)));
    const PartsList list = MakePartsList(DesignSections(design), {8.0, 8.0, 8.0});
    const DesignLoads real = LoadsOf(design, {8.0, 8.0, 8.0});
    for (auto _ : state) benchmark::DoNotOptimize(LoadColumns(list, real, c.grid));
}
BENCHMARK(BM_DriverImpedancesBuiltInDesign)->Arg(0)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::network

namespace orvane::asbuilt {
namespace {

// The whole as-built sweep of the graphs: the drivers' impedances, the
// networks into them, and the curves at the listener with them.
void BM_SweepAsBuiltBuiltInDesign(benchmark::State& state) {
    Design design = DefaultDesign();
    design.electrical.woofer = {6.2, 0.9, 0.42, 3.9, true, false};
    design.electrical.midrange = {5.8, 0.35, 0.55, 2.9, false, true};
    design.electrical.tweeter = {4.9, 0.06, 1.1, 2.2, true, false};
    const network::AsBuiltCase c(static_cast<int>(state.range(0)));
    const network::PartsList list =
        network::MakePartsList(network::DesignSections(design), {8.0, 8.0, 8.0});
    const network::DesignLoads real = network::LoadsOf(design, {8.0, 8.0, 8.0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(SweepAsBuilt(design, list, real, c.grid, kOnAxisGraphs));
    }
}
BENCHMARK(BM_SweepAsBuiltBuiltInDesign)->Arg(0)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::asbuilt
