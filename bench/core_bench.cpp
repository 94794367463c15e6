// Cost of the crossover design, of the simulation worked one point at a time
// (the yardstick of the block sweeps), and of the export's sweep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "design/three_way_design.h"
#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "sim/acoustic_sum.h"
#include "sim/responses.h"
#include "sim/sweeps.h"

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

// The export's sweep: every curve with its phase at 48 points an octave from
// 10 Hz to 20 kHz, nine blocks of the column kernels.
void BM_EveryCurveAt48PointsAnOctave(benchmark::State& state) {
    const Design design = DefaultDesign();
    std::vector<double> frequencies;
    for (int k = 0; k <= 526; ++k) frequencies.push_back(10.0 * std::exp2(k / 48.0));
    const SweepSettings settings{frequencies, DefaultAnalysis().offAxisAngles, kEveryCurve};
    for (auto _ : state) {
        const CurveSweep sweep = SweepCurves(design, settings);
        benchmark::DoNotOptimize(sweep[Curve::kListenerSum].level.data());
    }
}
BENCHMARK(BM_EveryCurveAt48PointsAnOctave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
