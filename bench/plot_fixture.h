#pragma once

// The design and plot layout the sweep, drawing and encoding benchmarks work
// on, and the sweeps as each benchmark runs them once (the bound benchmarks
// record the maths-library calls of exactly these).
#include <array>

#include "model/system_parameters.h"
#include "platform/graphics.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/plot_layout.h"
#include "plot/polar_grid.h"
#include "plot/value_scale.h"
#include "sim/sweeps.h"

namespace orvane {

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

inline void OneFrequencySweep(PlotFixture& f) { FrequencySweep(f.sp, f.rowOf); }

inline void OneOffAxisSweep(PlotFixture& f) { OffAxisSweep(f.sp, f.rowOf); }

inline void OnePatternSweep(PlotFixture& f, PatternPoints& points) {
    f.sp.frequency = 3000.0;
    PatternResponses(f.sp);
    points = PatternPixels(PatternSweepLevels(f.sp), 239, 1.0);
}

}  // namespace orvane
