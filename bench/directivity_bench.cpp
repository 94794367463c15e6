// Cost of the directivity set (70 directions) on the graphs' grid and the
// export's 48 points an octave, the horizontal polar, and the polar map
// worked and drawn at the size of the screen it is shown on.
#include <benchmark/benchmark.h>

#include <vector>

#include "export/export_grid.h"
#include "model/analysis.h"
#include "model/design.h"
#include "platform/render/text_graph.h"
#include "plot_fixture.h"
#include "plot/full_polar.h"
#include "plot/plot_layout.h"
#include "plot/polar_map.h"
#include "plot/spin_graph.h"
#include "sim/horizontal_plane.h"
#include "sim/spin_curves.h"

namespace orvane {
namespace {

void BM_SpinSetGrid(benchmark::State& state) {
    const Design design = DefaultDesign();
    const Analysis a = DefaultAnalysis();
    for (auto _ : state) benchmark::DoNotOptimize(SweepSpin(design, a.grid));
}
BENCHMARK(BM_SpinSetGrid)->Unit(benchmark::kMicrosecond);

void BM_SpinSet48PointsAnOctave(benchmark::State& state) {
    const Design design = DefaultDesign();
    const std::vector<double> grid = exporting::ExportGrid(48);
    for (auto _ : state) benchmark::DoNotOptimize(SweepSpin(design, grid));
}
BENCHMARK(BM_SpinSet48PointsAnOctave)->Unit(benchmark::kMicrosecond);

void BM_HorizontalPolar(benchmark::State& state) {
    const Design design = DefaultDesign();
    const std::vector<double> degrees = FullCircleDegrees(kFullPolarAngles);
    for (auto _ : state) benchmark::DoNotOptimize(HorizontalPolarLevels(design, 3000.0, degrees));
}
BENCHMARK(BM_HorizontalPolar)->Unit(benchmark::kMicrosecond);

// The map's points for a 640x480 screen: one every two pixels each way.
void BM_PolarMapLevels(benchmark::State& state) {
    const Design design = DefaultDesign();
    const MapGrid grid = MapGridOf(VgaPlotLayout());
    for (auto _ : state) benchmark::DoNotOptimize(HorizontalMap(design, grid.frequencies, grid.degrees));
    state.counters["points"] =
        static_cast<double>(grid.frequencies.size() * grid.degrees.size());
}
BENCHMARK(BM_PolarMapLevels)->Unit(benchmark::kMicrosecond);

void BM_DrawPolarMap(benchmark::State& state) {
    const Design design = DefaultDesign();
    const PlotLayout layout = VgaPlotLayout();
    const MapGrid grid = MapGridOf(layout);
    const DirectionLevels levels = HorizontalMap(design, grid.frequencies, grid.degrees);
    Graphics g;
    for (auto _ : state) {
        g.Reset(640, 480, 16);
        DrawPolarMap(g, layout, grid, levels, kDefaultMapRangeDb);
        benchmark::DoNotOptimize(g.Pixels().Pixels().data());
    }
}
BENCHMARK(BM_DrawPolarMap)->Unit(benchmark::kMicrosecond);

// The drawn map as a terminal without pictures shows it, at 80x25 and
// 200x60 cells.
void BM_PolarMapText(benchmark::State& state) {
    const Design design = DefaultDesign();
    const PlotLayout layout = VgaPlotLayout();
    const MapGrid grid = MapGridOf(layout);
    Graphics g;
    g.Reset(640, 480, 16);
    DrawPolarMap(g, layout, grid, HorizontalMap(design, grid.frequencies, grid.degrees),
                 kDefaultMapRangeDb);
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderTextGraph(g.Pixels(), columns, rows, DotGlyphs::Braille));
    }
}
BENCHMARK(BM_PolarMapText)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

void BM_DrawSpinGraph(benchmark::State& state) {
    const PlotLayout layout = VgaPlotLayout();
    const SpinSet set = SweepSpin(DefaultDesign(), DefaultAnalysis().grid);
    Graphics g;
    for (auto _ : state) {
        g.Reset(640, 480, 16);
        DrawSpinGraph(g, layout, set);
        benchmark::DoNotOptimize(g.Pixels().Pixels().data());
    }
}
BENCHMARK(BM_DrawSpinGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
