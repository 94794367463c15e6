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

void AnalysisPoint(const Design& design, Analysis& a, double f) {
    a.frequency = f;
    DriverResponses(design, f, a);
    CrossoverResponses(design, f, a);
    AcousticSum(design, f, a.offAxisAngles[0], a);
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
    Analysis a = DefaultAnalysis();
    for (auto _ : state) {
        AnalysisPoint(design, a, 1234.5);
        benchmark::DoNotOptimize(a.acousticSum);
    }
}
BENCHMARK(BM_OneAnalysisPoint);

void BM_OnAxisGrid(benchmark::State& state) {
    const Design design = DefaultDesign();
    Analysis a = DefaultAnalysis();
    for (auto _ : state) {
        for (int i = 0; i < kGridPoints; ++i) {
            AnalysisPoint(design, a, 10.0 * Power(a.gridRatio, i));
            benchmark::DoNotOptimize(a.acousticSum);
        }
    }
}
BENCHMARK(BM_OnAxisGrid);

}  // namespace
}  // namespace orvane
