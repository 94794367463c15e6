// Sweeps, drawing one graph into the framebuffer, and encoding a 640x480
// graph for the terminal in each image form.
#include <benchmark/benchmark.h>

#include <array>

#include "model/system_parameters.h"
#include "platform/graphics.h"
#include "platform/terminal/image_encoder.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/plot_layout.h"
#include "plot/polar_grid.h"
#include "plot/value_scale.h"
#include "sim/sweeps.h"

namespace orvane {
namespace {

struct PlotFixture {
    PlotFixture() {
        SetDefaultDesign(sp);
        for (int k = 0; k < kCurveSlots; ++k) sp.curveRows[k] = &curves[k];
        DisplayInfo vga;
        vga.graphicsMode = 0x12;
        vga.colours = 16;
        vga.textRows = 30;
        vga.cellHeight = 16;
        InitPlotLayout(layout, vga);
        FrequencySweep(sp, rowOf);
        legend = {{{'W', 'o', 'o', 'f', 0}, {'M', 'i', 'd', 0, 0}, {'T', 'w', 't', 'r', 0},
                   {'S', 'u', 'm', 0, 0}}};
    }
    void DrawDrivers(Graphics& g) {
        g.Reset(640, 480, 16);
        DrawGraphFrame(g, layout, "Driver Magnitudes", "dB", kScaleDecibels, 4, legend);
        DrawCurves(g, layout, 4, curves[0], curves[1], curves[2], curves[3]);
    }
    SystemParameters sp;
    std::array<CurveRows, kCurveSlots> curves{};
    PlotLayout layout;
    LayoutRows rowOf{layout};
    Legend legend{};
};

void BM_FrequencySweep(benchmark::State& state) {
    PlotFixture f;
    for (auto _ : state) {
        FrequencySweep(f.sp, f.rowOf);
        benchmark::DoNotOptimize(f.curves[11][32]);
    }
}
BENCHMARK(BM_FrequencySweep);

void BM_OffAxisSweep(benchmark::State& state) {
    PlotFixture f;
    for (auto _ : state) {
        OffAxisSweep(f.sp, f.rowOf);
        benchmark::DoNotOptimize(f.curves[15][32]);
    }
}
BENCHMARK(BM_OffAxisSweep);

void BM_PatternSweep(benchmark::State& state) {
    PlotFixture f;
    PatternPoints points;
    for (auto _ : state) {
        f.sp.frequency = 3000.0;
        PatternResponses(f.sp);
        points = PatternPixels(PatternSweepLevels(f.sp), 239, 1.0);
        benchmark::DoNotOptimize(points[50].x);
    }
}
BENCHMARK(BM_PatternSweep);

void BM_DrawDriversGraph(benchmark::State& state) {
    PlotFixture f;
    Graphics g;
    for (auto _ : state) {
        f.DrawDrivers(g);
        benchmark::DoNotOptimize(g.Pixels().Pixels().data());
    }
}
BENCHMARK(BM_DrawDriversGraph);

void BM_DrawPolarGraph(benchmark::State& state) {
    PlotFixture f;
    Graphics g;
    f.sp.frequency = 3000.0;
    PatternResponses(f.sp);
    for (auto _ : state) {
        g.Reset(640, 480, 16);
        DrawPolarGrid(g, f.layout, true);
        const PatternLevels levels = PatternSweepLevels(f.sp);
        DrawPattern(g, f.layout, PatternPixels(levels, f.layout.polarCentreRow, f.layout.aspect));
        benchmark::DoNotOptimize(g.Pixels().Pixels().data());
    }
}
BENCHMARK(BM_DrawPolarGraph);

// One drawn graph encoded for a 160x50 terminal of 10x20-pixel cells.
void BM_EncodeGraph(benchmark::State& state) {
    PlotFixture f;
    Graphics g;
    f.DrawDrivers(g);
    const auto form = static_cast<ImageForm>(state.range(0));
    const ImageGeometry geometry = FitImage(160, 50, 1600, 1000, form);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = EncodeImage(g.Pixels(), 0x12, form, geometry);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(NameOfImageForm(form));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeGraph)
    ->Arg(static_cast<int>(ImageForm::Kitty))
    ->Arg(static_cast<int>(ImageForm::Iterm2))
    ->Arg(static_cast<int>(ImageForm::Sixel))
    ->Arg(static_cast<int>(ImageForm::Symbols))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
