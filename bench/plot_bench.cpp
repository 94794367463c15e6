// Sweeps, drawing one graph into the framebuffer, and encoding a 640x480
// graph for the terminal in each image form.
#include <benchmark/benchmark.h>

#include "plot_fixture.h"

#include "platform/graphics.h"
#include "platform/render/text_graph.h"
#include "platform/terminal/image_encoder.h"
#include "plot/polar_grid.h"

namespace orvane {
namespace {

void BM_FrequencySweep(benchmark::State& state) {
    PlotFixture f;
    for (auto _ : state) {
        OneFrequencySweep(f);
        benchmark::DoNotOptimize(f.curves.Rows(Curve::kListenerSum)[32]);
    }
}
BENCHMARK(BM_FrequencySweep);

void BM_OffAxisSweep(benchmark::State& state) {
    PlotFixture f;
    for (auto _ : state) {
        OneOffAxisSweep(f);
        benchmark::DoNotOptimize(f.curves.Rows(Curve::kOffAxis4)[32]);
    }
}
BENCHMARK(BM_OffAxisSweep);

void BM_PatternSweep(benchmark::State& state) {
    PlotFixture f;
    PatternPoints points;
    for (auto _ : state) {
        OnePatternSweep(f, points);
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
    for (auto _ : state) {
        g.Reset(640, 480, 16);
        DrawPolarGrid(g, f.layout, true);
        const PatternLevels levels = PatternSweepLevels(f.design, 3000.0);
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

// The Drivers graph in text for a terminal of 80x25 and of 200x60 cells (the
// 4:3 block of 160x60 there): the renderer alone, and with its bytes.
void BM_RenderTextGraph(benchmark::State& state) {
    PlotFixture f;
    Graphics g;
    f.DrawDrivers(g);
    const auto columns = static_cast<int>(state.range(0));
    const auto rows = static_cast<int>(state.range(1));
    const bool bytes = state.range(2) != 0;
    const TextPens pens = AnsiPens();
    std::size_t written = 0;
    for (auto _ : state) {
        const TextGraph t = RenderTextGraph(g.Pixels(), columns, rows, DotGlyphs::Braille);
        if (bytes) written = TextGraphBytes(t, 0, 0, pens, "\x1b[0m", true).size();
        benchmark::DoNotOptimize(t.cells.data());
    }
    if (bytes) state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_RenderTextGraph)
    ->Args({80, 25, 0})
    ->Args({80, 25, 1})
    ->Args({160, 60, 0})
    ->Args({160, 60, 1})
    ->Unit(benchmark::kMicrosecond);

// The sixel encoder alone on a drawn graph at terminal sizes from 80x25 to
// 400x120 cells, with 8x16, 10x20 and 20x40-pixel cells, under a sixel limit
// of 4096x4096 (a terminal with the default 1000x1000 shrinks the larger ones).
void BM_EncodeSixels(benchmark::State& state) {
    struct Size {
        int columns, rows, cellWidth, cellHeight;
    };
    // The last, 8x16 cells, gives a picture narrower than the graph (shrunk
    // across, the masks at the picture's width).
    constexpr Size kSixelSizes[] = {{80, 25, 10, 20},  {100, 30, 9, 18},  {200, 60, 10, 20},
                                    {200, 60, 20, 40}, {400, 120, 10, 20}, {80, 25, 8, 16}};
    const Size s = kSixelSizes[state.range(0)];
    PlotFixture f;
    Graphics g;
    f.DrawDrivers(g);
    const ImageGeometry geometry =
        FitImage(s.columns, s.rows, s.columns * s.cellWidth, s.rows * s.cellHeight,
                 ImageForm::Sixel, SixelLimit{4096, 4096});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = EncodeImage(g.Pixels(), 0x12, ImageForm::Sixel, geometry);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(s.columns) + "x" + std::to_string(s.rows) + " cells of " +
                   std::to_string(s.cellWidth) + "x" + std::to_string(s.cellHeight));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSixels)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
