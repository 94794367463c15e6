#include "core/graph_menu.h"

#include <string_view>

#include "forms/editors.h"
#include "plot/curve_rows.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/graphics_screen.h"
#include "plot/polar_grid.h"
#include "plot/value_scale.h"
#include "sim/sweeps.h"
#include "tui/keyboard.h"
#include "tui/menu.h"

namespace orvane {

namespace {

// One frequency graph of the Graph menu: what it is called, its scale and
// the graph its curves belong to (their legend words come with them).
struct GraphScreen {
    std::string_view title;
    std::string_view unit;
    int scale;
    CurveGraph curves;
};

constexpr GraphScreen kDriversGraph = {"Driver Magnitudes", "dB", kScaleDecibels,
                                       CurveGraph::kDrivers};
constexpr GraphScreen kCrossoverGraph = {"Crossover Magnitudes", "dB", kScaleDecibels,
                                         CurveGraph::kCrossover};
constexpr GraphScreen kSumGraph = {"Acoustic Magnitudes", "dB", kScaleDecibels, CurveGraph::kSum};
constexpr GraphScreen kOffAxisGraph = {"Off Axis Magnitude", "dB", kScaleDecibels,
                                       CurveGraph::kOffAxis};

constexpr std::string_view kPhaseTitle = "Phase of Sum";
constexpr std::string_view kPhaseUnit = "deg";

void SetLegendWord(LegendWord& word, std::string_view text) {
    word.fill('\0');
    text.copy(word.data(), word.size());
}

// Fills the legend with the words of the graph's curves; the words past
// them are left as they were.
void FillLegend(Legend& legend, const GraphCurves& curves) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(curves.count); ++k) {
        SetLegendWord(legend[k], InfoOf(curves.curves[k]).legend);
    }
}

WindowDesc GraphWindowDesc() {
    return WindowDesc{.textColour = 0, .backColour = 0, .hidden = true};
}

WindowDesc PatternWindowDesc() {
    return WindowDesc{.left = 69,
                      .top = 12,
                      .right = 79,
                      .bottom = 17,
                      .textColour = 7,
                      .backColour = 4,
                      .cursorOn = true,
                      .hidden = true,
                      .framed = true,
                      .frameChars = kDoubleFrame,
                      .frameTextColour = 7,
                      .frameBackColour = 4};
}

void ShowFrequencyGraph(Program& p, const GraphScreen& screen) {
    const GraphCurves shown = CurvesOfGraph(p.design, screen.curves);
    FillLegend(p.legend, shown);
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout, screen.title, screen.unit, screen.scale, shown.count,
                       p.legend);
        // Curves past the count are not drawn; the first stands in for them.
        const CurveStore& store = *p.curves;
        auto rows = [&](int k) -> const CurveRows& {
            return store.Rows(shown.curves[static_cast<std::size_t>(k < shown.count ? k : 0)]);
        };
        DrawCurves(g, p.plotLayout, shown.count, rows(0), rows(1), rows(2), rows(3));
    });
}

void ShowPhaseGraph(Program& p) {
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout, kPhaseTitle, kPhaseUnit, kScaleDegrees, 1, p.legend);
        DrawPhaseCurve(g, p.plotLayout, p.curves->Rows(Curve::kSumPhase));
    });
}

// Asks for the pattern frequency, offering the crossover frequency each time.
// A frequency of 0 (or below) has no pattern: it is asked again, offering the
// crossover frequency once more so that ESC still has a value to keep.
double AskPatternFrequency(Program& p) {
    WindowLayer& w = p.machine.Windows();
    const double offered = PatternDefaultFrequency(p.design);
    p.patternWindow = w.Open(PatternWindowDesc());
    w.Use(p.patternWindow);
    w.GotoXY(2, 1);
    w.WriteString("Pattern");
    w.EndLine();
    w.GotoXY(1, 2);
    w.WriteString("Frequency");
    p.machine.SetState("pattern prompt");
    double frequency = 0.0;
    do {
        frequency = offered;
        EditReal(p.machine, p.patternWindow, frequency, 2, 4, 7, 1, false);
    } while (!(frequency > 0.0));
    w.Close(p.patternWindow);
    return frequency;
}

// "pOlar": the pattern frequency asked for, then the polar grid and the
// pattern over 101 listening angles as one graph. The numeric steps live in
// the sweeps; this is the command around them.
void PatternSweep(Program& p) {
    const double frequency = AskPatternFrequency(p);
    ShowGraph(p, [&](Graphics& g) {
        DrawPolarGrid(g, p.plotLayout, true);
        const PatternLevels levels = PatternSweepLevels(p.design, frequency);
        DrawPattern(g, p.plotLayout,
                    PatternPixels(levels, p.plotLayout.polarCentreRow, p.plotLayout.aspect));
    });
}

void RunGraphItem(Program& p, int item) {
    switch (item) {
        case graph_item::kDrivers: ShowFrequencyGraph(p, kDriversGraph); break;
        case graph_item::kCrossover: ShowFrequencyGraph(p, kCrossoverGraph); break;
        case graph_item::kSum: ShowFrequencyGraph(p, kSumGraph); break;
        case graph_item::kPhase: ShowPhaseGraph(p); break;
        case graph_item::kPolar: PatternSweep(p); break;
        case graph_item::kOffAxis:
            OffAxisSweep(p.design, p.analysis, *p.curves, RowMapping(p.plotLayout));
            ShowFrequencyGraph(p, kOffAxisGraph);
            break;
        default: break;
    }
}

}  // namespace

// Everything around one graph: the work window out of the way, the graphics
// screen on (or the no-graphics message), a blank graph window for the time
// of the graph, the drawing, a key, and the text screen back as it was. On a
// display without graphics nothing is drawn, but the key is still awaited.
void ShowGraph(Program& p, const std::function<void(Graphics&)>& draw) {
    WindowLayer& w = p.machine.Windows();
    w.Hide(p.workWindow);
    const bool graphics = EnterGraphics(p.machine, p.display, p.plotLayout);
    p.graphWindow = w.Open(GraphWindowDesc());
    if (graphics) draw(p.machine.Gfx());
    p.machine.SetState("graph on screen");
    WaitKey(p.machine);
    LeaveGraphics(p.machine, p.display, p.plotLayout);
    w.Close(p.graphWindow);
}

void RunGraphCommand(Program& p) {
    FrequencySweep(p.design, p.analysis, *p.curves, RowMapping(p.plotLayout));
    for (;;) {
        const int item = MenuSelect(p.machine, p.display, p.menus.graphMenu);
        if (item < 0) return;
        RunGraphItem(p, item);
    }
}

}  // namespace orvane
