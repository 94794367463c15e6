#include "core/tools_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/main_program.h"
#include "core/message_window.h"
#include "core/tool_window.h"
#include "export/tolerance_export.h"
#include "forms/editors.h"
#include "plot/curve_rows.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/graphics_screen.h"
#include "plot/value_scale.h"
#include "tolerance/tolerance_run.h"
#include "tui/display.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

// The parts are made for F4's 8 ohm a driver, as an export without --parts.
constexpr double kNominalOhm = 8.0;
// The run is worked in this many steps, the bar drawn after each.
constexpr int kProgressSteps = 50;
struct Figures {
    double builds = 0.0;
    double seed = 0.0;
    double windowDb = 0.0;
};

// Each figure asked until it is one a run takes; ESC on any gives nothing.
std::optional<Figures> AskFigures(Program& p, const tolerance::ToleranceSettings& s) {
    WindowLayer& w = p.machine.Windows();
    WindowHandle window = OpenToolWindow(p, 3, "Tolerance");
    w.WriteCells(2, 1, "Builds (2 to 1000000)");
    w.WriteCells(2, 2, "Seed");
    w.WriteCells(2, 3, "Window, +- dB");
    Figures f{static_cast<double>(s.builds), static_cast<double>(s.seed), s.windowDb};
    ShowReal(p.machine, window, f.builds, 30, 1, 7, 0, false);
    ShowReal(p.machine, window, f.seed, 30, 2, 10, 0, false);
    ShowReal(p.machine, window, f.windowDb, 30, 3, 5, 1, false);
    p.machine.SetState("tolerance figures");
    bool entered = true;
    do {
        entered = EditReal(p.machine, window, f.builds, 30, 1, 7, 0, false);
    } while (entered && !(f.builds >= 2.0 && f.builds <= tolerance::kMostBuilds));
    if (entered) {
        do {
            entered = EditReal(p.machine, window, f.seed, 30, 2, 10, 0, false);
        } while (entered && !(f.seed >= 0.0 && f.seed <= 2147483647.0));
    }
    if (entered) {
        do {
            entered = EditReal(p.machine, window, f.windowDb, 30, 3, 5, 1, false);
        } while (entered && !(f.windowDb > 0.0 && f.windowDb <= 100.0));
    }
    w.Close(window);
    if (!entered) return std::nullopt;
    return f;
}

void DrawProgress(Program& p, std::size_t done, std::size_t builds) {
    WindowLayer& w = p.machine.Windows();
    w.WriteCells(2, 1, ProgressBar(done, builds));
    w.WriteCells(2, 2, std::to_string(done) + " of " + std::to_string(builds) +
                           " builds; ESC stops and keeps them");
    p.machine.Present();
}

// The builds in steps, the bar after each, until all are worked or ESC.
void RunWithProgress(Program& p, const tolerance::BuildModel& model,
                     tolerance::BuildRecords& records, std::size_t builds) {
    WindowHandle window = OpenToolWindow(p, 2, "Tolerance run");
    p.machine.SetState("tolerance run");
    const std::size_t step = std::max<std::size_t>(1, builds / kProgressSteps);
    const unsigned threads = tolerance::MachineThreads();
    DrawProgress(p, 0, builds);
    while (records.done < builds) {
        tolerance::RunBuilds(model, records, step, threads);
        DrawProgress(p, records.done, builds);
        if (EscapeTyped(p)) break;
    }
    p.machine.Windows().Close(window);
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

std::string Decimal(double v) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A driver value's name as the title line has room for: "Woofer fs" for
// its resonance, "Woofer dB" for its level.
std::string ShortCause(std::string name) {
    for (const auto& [longer, shorter] : {std::pair<std::string_view, std::string_view>{" resonance", " fs"},
                                          {" level", " dB"}}) {
        if (name.ends_with(longer)) name.replace(name.size() - longer.size(), longer.size(), shorter);
    }
    return name;
}

// The graph's title line, above the legend: the builds, the share within
// the window, the pair difference and the largest causes, as many of the
// three as the screen's width holds.
std::string FiguresLine(const tolerance::ToleranceSummary& s) {
    constexpr std::size_t kWidth = 80;
    std::string line = Percent(s.shareWithin) + " of " + std::to_string(s.builds) + " in +-" +
                       Decimal(s.windowDb) + " dB";
    if (s.pairDifferenceDb) line += ", pairs " + Decimal(*s.pairDifferenceDb) + " dB";
    for (std::size_t k = 0; k < std::min<std::size_t>(3, s.causes.size()); ++k) {
        std::string cause = k == 0 ? "; " : ", ";
        cause += ShortCause(s.causes[k].name);
        cause += " " + Percent(s.causes[k].share);
        if (line.size() + cause.size() > kWidth) break;
        line += cause;
    }
    return line.substr(0, kWidth);
}

void SetWord(LegendWord& word, std::string_view text) {
    word.fill('\0');
    text.copy(word.data(), word.size());
}

void ShowToleranceGraph(Program& p, const tolerance::ToleranceSummary& s) {
    Legend legend{};
    SetWord(legend[0], "Nom");
    SetWord(legend[1], "P5");
    SetWord(legend[2], "P50");
    SetWord(legend[3], "P95");
    const auto mapping = RowMapping(p.plotLayout);
    std::array<CurveRows, 4> rows{};
    StoreRowsOf<CurveQuantity::kLevel>(s.nominal, rows[0], mapping);
    StoreRowsOf<CurveQuantity::kLevel>(s.p5, rows[1], mapping);
    StoreRowsOf<CurveQuantity::kLevel>(s.p50, rows[2], mapping);
    StoreRowsOf<CurveQuantity::kLevel>(s.p95, rows[3], mapping);
    WindowLayer& w = p.machine.Windows();
    w.Hide(p.workWindow);
    const bool graphics = EnterGraphics(p.machine, p.display, p.plotLayout);
    p.graphWindow = w.Open(WindowDesc{.textColour = 0, .backColour = 0, .hidden = true});
    if (graphics) {
        Graphics& g = p.machine.Gfx();
        DrawGraphFrame(g, p.plotLayout, "", "dB", kScaleDecibels, 4, legend);
        DrawCurves(g, p.plotLayout, 4, rows[0], rows[1], rows[2], rows[3]);
        // The title row, centred: the frame's own title place has room for
        // less than the figures take.
        const std::string title = FiguresLine(s);
        g.SetClipRect(0, 0, g.Pixels().Width() - 1, g.Pixels().Height() - 1);
        g.SetTextColour(7);
        g.SetTextCursor(1, 1 + static_cast<int>((80 - title.size()) / 2));
        g.WriteText(title);
    }
    p.machine.SetState("graph on screen");
    WaitKey(p.machine);
    LeaveGraphics(p.machine, p.display, p.plotLayout);
    w.Close(p.graphWindow);
}

}  // namespace

void OpenTolerance(Program& p) {
    exporting::ToleranceRequest request;
    const tolerance::ToleranceSettings keys = tolerance::SettingsOf(p.design.tolerance);
    const auto figures = AskFigures(p, keys);
    if (!figures) return;
    request.builds = static_cast<int>(figures->builds);
    request.seed = static_cast<std::uint64_t>(figures->seed);
    auto made = exporting::ToleranceModel(p.design, request,
                                          {kNominalOhm, kNominalOhm, kNominalOhm}, p.analysis.grid);
    if (const auto* refusal = std::get_if<std::string>(&made)) {
        Tell(p, "No tolerance run: " + *refusal + ".");
        return;
    }
    tolerance::BuildModel& model = std::get<tolerance::BuildModel>(made);
    model.settings.windowDb = figures->windowDb;
    const std::size_t builds = static_cast<std::size_t>(model.settings.builds);
    tolerance::BuildRecords records = tolerance::EmptyRecords(model, builds);
    RunWithProgress(p, model, records, builds);
    if (records.done == 0) return;
    const tolerance::SummaryOutcome outcome = tolerance::Summarise(model, records);
    if (!outcome.summary) {
        Tell(p, "No tolerance figures: " + outcome.error + ".");
        return;
    }
    ShowToleranceGraph(p, *outcome.summary);
}

}  // namespace orvane
