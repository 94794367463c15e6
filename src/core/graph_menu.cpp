#include "core/graph_menu.h"

#include <array>
#include <string_view>

#include "forms/editors.h"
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

using Words = std::array<std::string_view, 4>;

// One frequency graph of the Graph menu: what it is called, its scale, the
// first of its four curve slots, and its legend words in two-way and in
// three-way mode (a blank word is left as it was).
struct GraphScreen {
    std::string_view title;
    std::string_view unit;
    int scale;
    int firstSlot;
    Words twoWayWords;
    Words threeWayWords;
};

constexpr GraphScreen kDriversGraph = {"Driver Magnitudes", "dB", kScaleDecibels, 0,
                                       {"Woof", "Twtr", "Sum", {}},
                                       {"Woof", "Mid", "Twtr", "Sum"}};
constexpr GraphScreen kCrossoverGraph = {"Crossover Magnitudes", "dB", kScaleDecibels, 4,
                                         {"lopas", "hipas", "sum", {}},
                                         {"lopas", "bpass", "hipas", "sum"}};
constexpr GraphScreen kSumGraph = {"Acoustic Magnitudes", "dB", kScaleDecibels, 8,
                                   {"Low", "High", "Sum", {}},
                                   {"Low", "Mid", "High", "Sum"}};
// The listening angles of the off-axis graph, with the degree sign of the PC
// character set; four curves in either mode.
constexpr Words kOffAxisWords = {"0\xF8", "-15\xF8", "+15\xF8", "+30\xF8"};
constexpr GraphScreen kOffAxisGraph = {"Off Axis Magnitude", "dB", kScaleDecibels, 12,
                                       kOffAxisWords, kOffAxisWords};

constexpr std::string_view kPhaseTitle = "Phase of Sum";
constexpr std::string_view kPhaseUnit = "deg";

void SetLegendWord(LegendWord& word, std::string_view text) {
    word.fill('\0');
    text.copy(word.data(), word.size());
}

// Fills the legend for the graph and gives its number of curves.
int FillLegend(Legend& legend, const Words& words) {
    int count = 0;
    for (std::size_t k = 0; k < words.size() && !words[k].empty(); ++k) {
        SetLegendWord(legend[k], words[k]);
        ++count;
    }
    return count;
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

// Everything around one graph: the work window out of the way, the graphics
// screen on (or the no-graphics message), a blank graph window for the time
// of the graph, the drawing, a key, and the text screen back as it was. On a
// display without graphics nothing is drawn, but the key is still awaited.
template <class Draw>
void ShowGraph(Program& p, Draw draw) {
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

void ShowFrequencyGraph(Program& p, const GraphScreen& screen) {
    const Words& words = p.design.threeWay ? screen.threeWayWords : screen.twoWayWords;
    const int count = FillLegend(p.legend, words);
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout, screen.title, screen.unit, screen.scale, count, p.legend);
        const CurveStore& curves = *p.curves;
        const int s = screen.firstSlot;
        DrawCurves(g, p.plotLayout, count, curves.Slot(s), curves.Slot(s + 1), curves.Slot(s + 2),
                   curves.Slot(s + 3));
    });
}

void ShowPhaseGraph(Program& p) {
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout, kPhaseTitle, kPhaseUnit, kScaleDegrees, 1, p.legend);
        DrawPhaseCurve(g, p.plotLayout, p.curves->PhaseRows());
    });
}

// Asks for the pattern frequency, offering the crossover frequency each time.
// A frequency of 0 (or below) has no pattern: it is asked again, offering the
// crossover frequency once more so that ESC still has a value to keep.
void AskPatternFrequency(Program& p) {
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
    do {
        p.analysis.frequency = offered;
        EditReal(p.machine, p.patternWindow, p.analysis.frequency, 2, 4, 7, 1, false);
    } while (!(p.analysis.frequency > 0.0));
    w.Close(p.patternWindow);
}

// "pOlar": the pattern frequency asked for, the responses at it, then the
// polar grid and the pattern over 101 listening angles as one graph. The
// numeric steps live in the sweeps; this is the command around them.
void PatternSweep(Program& p) {
    AskPatternFrequency(p);
    PatternResponses(p.design, p.analysis);
    ShowGraph(p, [&](Graphics& g) {
        DrawPolarGrid(g, p.plotLayout, true);
        const PatternLevels levels = PatternSweepLevels(p.design, p.analysis);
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

void RunGraphCommand(Program& p) {
    FrequencySweep(p.design, p.analysis, *p.curves, RowMapping(p.plotLayout));
    for (;;) {
        const int item = MenuSelect(p.machine, p.display, p.menus.graphMenu);
        if (item < 0) return;
        RunGraphItem(p, item);
    }
}

}  // namespace orvane
