#include "core/tools_optimize.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/file_name_window.h"
#include "core/message_window.h"
#include "core/parts_window.h"
#include "core/tool_window.h"
#include "export/impedance_files.h"
#include "export/optimize_run.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/ladder.h"
#include "network/list_as_built.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"
#include "tui/help_window.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

// The seed orvane-export --optimize takes without --seed, so the program
// and the export find the same parts.
constexpr std::uint64_t kSeed = 1;
// The bar counts thousandths of the evaluations the search may take.
constexpr std::size_t kBarSteps = 1000;

std::string Db(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// What a run starts from: the design's stored parts when they were made for
// its crossover (else the synthesised ones), how many parts there are and
// how many are locked, the drivers' measured impedances, and the settings
// of the design's [optimize] keys (the target file read).
struct OptimizeStart {
    exporting::StoredFit fit = exporting::StoredFit::kNone;
    std::size_t parts = 0;
    std::size_t locked = 0;
    network::MeasuredImpedances measured;
    optimize::OptimizeSettings settings;
};

std::size_t LockedParts(const designfile::StoredNetwork& stored) {
    std::size_t n = 0;
    for (const designfile::StoredPart& part : stored.parts) n += part.locked ? 1 : 0;
    return n;
}

// The start, or nothing when there is nothing to optimize (said).
std::optional<OptimizeStart> StartOf(Program& p) {
    OptimizeStart s;
    network::PartsList list =
        network::MakePartsList(network::DesignSections(p.design), p.driverImpedances, p.partsSeries);
    if (list.sections.empty()) {
        Tell(p, "The design has no crossover sections to optimize.");
        return std::nullopt;
    }
    for (const network::SectionParts& section : list.sections) {
        if (!section.exact.realisable) {
            std::string text = "Nothing optimized: ";
            text += network::DriverName(section.section.driver);
            text += ": " + section.exact.reason;
            Tell(p, text);
            return std::nullopt;
        }
        s.parts += network::AllElements(section.exact).size();
    }
    auto files = exporting::ReadImpedanceFiles(p.designFile.name, p.design);
    if (const auto* refusal = std::get_if<std::string>(&files)) {
        Tell(p, "Nothing optimized: " + *refusal);
        return std::nullopt;
    }
    s.measured = std::move(std::get<exporting::ImpedanceFiles>(files).measured);
    auto settings = exporting::OptimizeSettingsOfDesign(p.design, p.designFile.name);
    if (const auto* refusal = std::get_if<std::string>(&settings)) {
        Tell(p, "Nothing optimized: " + *refusal + ".");
        return std::nullopt;
    }
    s.settings = std::get<optimize::OptimizeSettings>(std::move(settings));
    s.fit = exporting::TakeStoredParts(list, p.storedParts);
    if (s.fit == exporting::StoredFit::kTaken) s.locked = LockedParts(*p.storedParts);
    return s;
}

std::string_view StartText(exporting::StoredFit fit) {
    switch (fit) {
        case exporting::StoredFit::kTaken: return "the design's stored parts";
        case exporting::StoredFit::kStale: return "synthesised (the stored are stale)";
        case exporting::StoredFit::kNone: break;
    }
    return "the synthesised parts";
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// What is free: the parts not locked, and the levels and the crossovers
// when the design's [optimize] keys free them.
std::string FreeText(const OptimizeStart& s, const OptimizeKeys& keys) {
    std::string text = std::to_string(s.parts - s.locked) + " of " + std::to_string(s.parts) + " parts";
    if (keys.freeLevels.value_or(false)) text += ", levels";
    if (keys.freeCrossovers.value_or(false)) text += ", crossovers";
    return text;
}

// The keys not set are the optimizer's own defaults.
std::string BandText(const OptimizeKeys& keys) {
    const optimize::ErrorSettings defaults;
    std::string text = Number(keys.lowHz.value_or(defaults.lowHz));
    text += " to " + Number(keys.highHz.value_or(defaults.highHz)) + " Hz";
    return text;
}

std::string BoundsText(const OptimizeKeys& keys) {
    const optimize::SearchSettings defaults;
    std::string text = Number(keys.lowerFactor.value_or(defaults.lowerFactor));
    text += " to " + Number(keys.upperFactor.value_or(defaults.upperFactor)) + " times the start";
    return text;
}

// The value column's width in the tool window.
constexpr int kValueColumn = 14;
constexpr std::size_t kValueRoom = kProgressBarWidth - (kValueColumn - 2);

std::string TargetText(const OptimizeKeys& keys) {
    const bool window = keys.targetCurve == TargetCurve::kListeningWindow;
    if (keys.targetFile.empty()) {
        return window ? "listening window, as designed" : "the designed response";
    }
    std::string text = window ? "listening window: " : "sum: ";
    text += ShortName(keys.targetFile, kValueRoom - text.size());
    return text;
}

// The octaves whose weight is not 1, where the row has room for them.
std::string WeightsText(const std::array<double, kOctaveBands>& weights) {
    std::string text;
    int others = 0;
    for (std::size_t i = 0; i < kOctaveBands; ++i) {
        if (weights[i] == 1.0) continue;
        ++others;
        if (!text.empty()) text += ", ";
        text += Number(kOctaveCentresHz[i]);
        text += " Hz: ";
        text += Number(weights[i]);
    }
    if (others == 0) return "every octave 1";
    if (text.size() <= kValueRoom) return text;
    return std::to_string(others) + " octaves other than 1";
}

// The series the parts are rounded to: F4's, or the stored parts' own
// when the search starts from them.
std::string SeriesText(const Program& p, const OptimizeStart& s) {
    if (s.fit != exporting::StoredFit::kTaken || p.storedParts->parts.empty()) {
        return std::string(network::SeriesName(p.partsSeries));
    }
    const std::string& first = p.storedParts->parts.front().series;
    for (const designfile::StoredPart& part : p.storedParts->parts) {
        if (part.series != first) return "as stored";
    }
    return first;
}

// The first screen: what the run frees, over which band, towards which
// target, rounding to which series and from which parts. Enter starts,
// ESC goes back, F1 shows its help; other keys are ignored.
bool ConfirmRun(Program& p, const OptimizeStart& s) {
    const OptimizeKeys& keys = p.design.optimize;
    std::vector<std::pair<std::string_view, std::string>> rows{
        {"Free", FreeText(s, keys)},
        {"Band", BandText(keys)},
        {"Target", TargetText(keys)},
        {"Bounds", BoundsText(keys)},
        {"Series", SeriesText(p, s)},
        {"Start", std::string(StartText(s.fit))},
    };
    if (keys.octaveWeights) rows.insert(rows.begin() + 2, {"Weights", WeightsText(*keys.octaveWeights)});
    WindowLayer& w = p.machine.Windows();
    WindowHandle window = OpenToolWindow(p, static_cast<int>(rows.size()), "Optimize");
    int row = 1;
    for (const auto& [name, value] : rows) {
        w.WriteCells(2, row, name);
        w.WriteCells(kValueColumn, row++, value);
    }
    w.SetTitle(window, "Enter starts, ESC goes back", TitlePlacement::BottomCentre);
    w.CursorOff();
    bool start = false;
    for (;;) {
        p.machine.SetState("optimize settings");
        const KeyPress key = ReadKeyCode(p.machine);
        if (IsHelpKey(key)) ShowHelp(p.machine, p.display, HelpPage::kOptimize);
        if (key.ch == kCharEnter || key.ch == kCharEscape) {
            start = key.ch == kCharEnter;
            break;
        }
    }
    w.CursorOn();
    w.Close(window);
    return start;
}

// The run's window: the bar of the evaluations the search may take, the
// best error so far and the evaluations, until ESC or the search's end.
class ProgressWindow {
public:
    explicit ProgressWindow(Program& p) : p_(p), window_(OpenToolWindow(p, 2, "Optimizing")) {
        p_.machine.SetState("optimize run");
        Draw(ProgressBar(0, kBarSteps), "Searching; ESC stops and keeps the best");
    }
    ~ProgressWindow() { p_.machine.Windows().Close(window_); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Whether the search goes on: not once ESC was typed.
    bool Update(const optimize::SearchProgress& at) {
        const auto done = static_cast<std::size_t>(std::lround(std::clamp(at.fraction, 0.0, 1.0) * kBarSteps));
        if (EscapeTyped(p_)) {
            stopped_ = true;
            Draw(ProgressBar(done, kBarSteps), "Stopped: rounding the best so far");
            return false;
        }
        Draw(ProgressBar(done, kBarSteps), Db(at.bestErrorDb) + " dB RMS, " +
                                               std::to_string(at.evaluations) + " evaluations; ESC stops");
        return true;
    }
    bool Stopped() const { return stopped_; }

private:
    void Draw(const std::string& bar, const std::string& line) {
        WindowLayer& w = p_.machine.Windows();
        w.WriteCells(2, 1, bar);
        std::string padded = line;
        padded.resize(kProgressBarWidth, ' ');
        w.WriteCells(2, 2, padded);
        p_.machine.Present();
    }

    Program& p_;
    WindowHandle window_;
    bool stopped_ = false;
};

std::string FiguresText(const exporting::OptimizeFigures& f, bool stopped) {
    std::string text = stopped ? "Stopped by ESC: error " : "Optimized: error ";
    text += Db(f.errorBeforeDb) + " dB RMS before, " + Db(f.errorAfterDb);
    text += stopped ? " dB at the best found, " : " dB at the optimum, ";
    text += Db(f.roundedErrorDb) + " dB rounded (" + std::to_string(f.evaluations) + " evaluations).";
    if (!f.moreWords.empty()) {  // the ways' levels and slides, the phase error
        std::string more = f.moreWords;
        more[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(more[0])));
        text += " " + more + ".";
    }
    return text;
}

// The found parts as F4 lists them, with their compensation and how they
// depart as built.
network::PartsList ListOf(Program& p, const designfile::StoredNetwork& found,
                          const network::MeasuredImpedances& measured) {
    network::PartsList list =
        network::MakePartsList(network::DesignSections(p.design), p.driverImpedances, p.partsSeries);
    exporting::TakeStoredParts(list, found);
    const network::DesignLoads loads = network::LoadsOf(p.design, p.driverImpedances, measured);
    network::AddCompensationParts(list, loads);
    network::AddAsBuiltDepartures(list, loads, network::LossesOf(p.design.losses));
    return list;
}

}  // namespace

void OpenOptimize(Program& p) {
    const std::optional<OptimizeStart> start = StartOf(p);
    if (!start || !ConfirmRun(p, *start)) return;
    std::variant<exporting::OptimizedParts, std::string> found;
    bool stopped = false;
    {
        ProgressWindow progress(p);
        exporting::OptimizeRunOptions options;
        options.series = p.partsSeries;
        options.progress = [&progress](const optimize::SearchProgress& at) { return progress.Update(at); };
        found = exporting::OptimizeDesign(p.design, p.driverImpedances, start->measured, p.storedParts,
                                          start->settings, kSeed, options);
        stopped = progress.Stopped();
    }
    // A key typed while the parts were rounded must not answer the message
    // about them unread.
    FlushKeyboard(p.machine);
    if (const auto* refusal = std::get_if<std::string>(&found)) {
        Tell(p, "Nothing optimized: " + *refusal + ".");
        return;
    }
    const exporting::OptimizedParts& parts = std::get<exporting::OptimizedParts>(found);
    for (const std::string& note : parts.notes) Tell(p, "Optimize: " + note + ".");
    Tell(p, FiguresText(parts.figures, stopped));
    const exporting::OptimizeFigures& f = parts.figures;
    std::string title = " Optimized Parts: " + Db(f.errorBeforeDb);
    title += " -> " + Db(f.roundedErrorDb) + " dB ";
    ShowPartsList(p, ListOf(p, parts.stored, start->measured), title);
    if (AskYesNo(p, "Keep these parts in the design? (Y/N)", "keep parts question") == Answer::kYes) {
        p.storedParts = parts.stored;
    }
}

}  // namespace orvane
