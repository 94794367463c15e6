// Cost of the crossover design and of the per-point simulation that every
// sweep repeats.
#include <benchmark/benchmark.h>

#include "design/three_way_design.h"
#include "model/system_parameters.h"
#include "sim/acoustic_sum.h"
#include "sim/responses.h"

namespace orvane {
namespace {

SystemParameters DefaultRecord() {
    SystemParameters sp;
    SetDefaultDesign(sp);
    return sp;
}

void AnalysisPoint(SystemParameters& sp, double f) {
    sp.frequency = f;
    DriverResponses(sp, f);
    CrossoverResponses(sp, f);
    AcousticSum(sp, f, sp.offAxisAngles[0]);
}

void BM_DesignExactFourthOrder(benchmark::State& state) {
    SystemParameters sp = DefaultRecord();
    sp.xo3Type = 0;
    sp.xoOrder = 4;
    sp.xo3LowFrequency = 500.0;
    sp.xo3HighFrequency = 2000.0;
    for (auto _ : state) {
        sp.xoPolyA = {1, 0, 0, 0, 1};
        sp.xoPolyB = {1, 0, 0, 0, 1};
        benchmark::DoNotOptimize(DesignThreeWayCrossover(sp));
        benchmark::DoNotOptimize(sp.xoPolyA);
        benchmark::DoNotOptimize(sp.xo3BandGain);
    }
}
BENCHMARK(BM_DesignExactFourthOrder);

void BM_OneAnalysisPoint(benchmark::State& state) {
    SystemParameters sp = DefaultRecord();
    for (auto _ : state) {
        AnalysisPoint(sp, 1234.5);
        benchmark::DoNotOptimize(sp.acousticSum);
    }
}
BENCHMARK(BM_OneAnalysisPoint);

void BM_OnAxisGrid(benchmark::State& state) {
    SystemParameters sp = DefaultRecord();
    for (auto _ : state) {
        for (int i = 0; i < kGridPoints; ++i) {
            AnalysisPoint(sp, 10.0 * Power(sp.gridRatio, i));
            benchmark::DoNotOptimize(sp.acousticSum);
        }
    }
}
BENCHMARK(BM_OnAxisGrid);

}  // namespace
}  // namespace orvane
