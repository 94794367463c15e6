// Cost of the crossover design and of the per-point simulation that every
// sweep repeats.
#include <benchmark/benchmark.h>

#include "design/three_way_design.h"
#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "sim/acoustic_sum.h"
#include "sim/responses.h"

namespace orvane {
namespace {

// One point worked alone: the responses and the acoustic sum there.
AcousticPoint AnalysisPoint(const Design& design, const Analysis& a, double f) {
    return AcousticSum(design, f, a.offAxisAngles[0], ResponsesAt(design, f));
}

void BM_DesignExactFourthOrder(benchmark::State& state) {
    Crossover design = DefaultDesign().crossover;
    design.threeWayType = ThreeWayType::kExact;
    design.order = 4;
    design.threeWayLowFrequency = 500.0;
    design.threeWayHighFrequency = 2000.0;
    for (auto _ : state) {
        design.polynomialA = {1, 0, 0, 0, 1};
        design.polynomialB = {1, 0, 0, 0, 1};
        benchmark::DoNotOptimize(DesignThreeWayCrossover(design));
        benchmark::DoNotOptimize(design.polynomialA);
        benchmark::DoNotOptimize(design.threeWayBandGain);
    }
}
BENCHMARK(BM_DesignExactFourthOrder);

void BM_OneAnalysisPoint(benchmark::State& state) {
    const Design design = DefaultDesign();
    const Analysis a = DefaultAnalysis();
    for (auto _ : state) benchmark::DoNotOptimize(AnalysisPoint(design, a, 1234.5).sum);
}
BENCHMARK(BM_OneAnalysisPoint);

void BM_OnAxisGrid(benchmark::State& state) {
    const Design design = DefaultDesign();
    const Analysis a = DefaultAnalysis();
    for (auto _ : state) {
        for (double f : a.grid) benchmark::DoNotOptimize(AnalysisPoint(design, a, f).sum);
    }
}
BENCHMARK(BM_OnAxisGrid);

}  // namespace
}  // namespace orvane
