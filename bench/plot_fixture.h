#pragma once

// The design and plot layout the sweep, drawing and encoding benchmarks work
// on, and the sweeps as each benchmark runs them once (the bound benchmarks
// record the maths-library calls of exactly these).
#include <array>

#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "platform/graphics.h"
#include "plot/curve_rows.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/legend.h"
#include "plot/plot_layout.h"
#include "plot/polar_grid.h"
#include "plot/value_scale.h"
#include "sim/sweeps.h"

namespace orvane {

// The plot layout of a VGA in its 16-colour 640x480 mode.
inline PlotLayout VgaPlotLayout() {
    DisplayInfo vga;
    vga.graphicsMode = 0x12;
    vga.colours = 16;
    vga.textRows = 30;
    vga.cellHeight = 16;
    PlotLayout layout;
    InitPlotLayout(layout, vga);
    return layout;
}

struct PlotFixture {
    PlotFixture() {
        layout = VgaPlotLayout();
        rowOf = RowMapping(layout);
        FrequencySweep(design, analysis, curves, rowOf);
        legend = {{{'W', 'o', 'o', 'f', 0}, {'M', 'i', 'd', 0, 0}, {'T', 'w', 't', 'r', 0},
                   {'S', 'u', 'm', 0, 0}}};
    }
    void DrawDrivers(Graphics& g) {
        g.Reset(640, 480, 16);
        DrawGraphFrame(g, layout, "Driver Magnitudes", "dB", kScaleDecibels, 4, legend);
        DrawCurves(g, layout, 4, curves.Rows(Curve::kDriverWoofer),
                   curves.Rows(Curve::kDriverMidrange), curves.Rows(Curve::kDriverTweeter),
                   curves.Rows(Curve::kDriverSum));
    }
    Design design = DefaultDesign();
    Analysis analysis = DefaultAnalysis();
    CurveStore curves;
    PlotLayout layout;
    LayoutRows rowOf{};
    Legend legend{};
};

inline void OneFrequencySweep(PlotFixture& f) {
    FrequencySweep(f.design, f.analysis, f.curves, f.rowOf);
}

inline void OneOffAxisSweep(PlotFixture& f) {
    OffAxisSweep(f.design, f.analysis, f.curves, f.rowOf);
}

inline void OnePatternSweep(PlotFixture& f, PatternPoints& points) {
    points = PatternPixels(PatternSweepLevels(f.design, 3000.0), 239, 1.0);
}

}  // namespace orvane
