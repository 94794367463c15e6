#include "core/tools_measurements.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_name_window.h"
#include "core/main_program.h"
#include "core/message_window.h"
#include "design/measured_driver.h"
#include "designfile/design_file.h"
#include "forms/form_window.h"
#include "measurement/measured_response.h"
#include "sim/measured_sources.h"
#include "tui/menu.h"
#include "tui/menu_tree.h"

namespace orvane {

namespace {

namespace fs = std::filesystem;

constexpr int kWindowBottom = 17;
constexpr int kNameRoom = 30;

struct DriverRow {
    const char* name;  // as the messages say it
    const char* title;
    DriverData Drivers::*driver;
};
constexpr DriverRow kDrivers[] = {{"woofer", "Woofer", &Drivers::woofer},
                                  {"midrange", "Midrange", &Drivers::midrange},
                                  {"tweeter", "Tweeter", &Drivers::tweeter}};

// The pull-down's rows: three for each driver, in the order of kDrivers.
enum class Action { kResponse, kImpedance, kPhase };
constexpr std::string_view kItemTexts[] = {
    "Woofer response",   "woofer Impedance",   "woofer Phase",
    "Midrange response", "miDrange impedance", "midrange pHase",
    "Tweeter response",  "tweetEr impedance",  "tweeteR phase"};

Menu& ActionMenu(Program& p) {
    return PullDownOnce(p.measurementsMenu, p.machine, p.display,
                        {.left = 58,
                         .top = 3,
                         .right = 78,
                         .bottom = 13,
                         .texts = kItemTexts,
                         .hotLetters = "wipmdhter",
                         .initial = 0,
                         .stateName = "Measurements menu"});
}

std::string Figure(double v, const char* format = "%g") {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string PointsText(const measurement::MeasuredPoints& points) {
    return std::to_string(points.Size()) + " points, " + Figure(points.frequency.front()) + " to " +
           Figure(points.frequency.back()) + " Hz";
}

std::string PhaseText(const DriverMeasurement& m) {
    if (PhaseUsed(m) == MeasuredPhase::kMinimum) {
        return m.response.HasPhase() ? "minimum phase (chosen)" : "minimum phase (the file has none)";
    }
    // The delay that would take the time of flight out of the measured phase.
    const double excess = measurement::ExcessDelay(m.response);
    return "measured phase; delay_us " + Figure(-excess * 1e6, "%.0f") + " removes its excess delay";
}

void ShowDriver(WindowLayer& w, const DriverRow& row, const DriverData& d, bool inDesign, int top) {
    const DriverMeasurement& m = d.measured;
    w.WriteCells(2, top, std::string(row.title) + (inDesign ? "" : " (not in a two-way design)"));
    if (IsMeasured(d)) {
        w.WriteCells(4, top + 1, "response  " + ShortName(m.responseFile, kNameRoom) + "  " +
                                     PointsText(m.response));
        w.WriteCells(14, top + 2, PhaseText(m));
    } else {
        w.WriteCells(4, top + 1, "response  none: the modelled driver");
    }
    w.WriteCells(4, top + 3, m.impedanceFile.empty()
                                 ? std::string("impedance none")
                                 : "impedance " + ShortName(m.impedanceFile, kNameRoom) + "  " +
                                       PointsText(m.impedance));
}

void ShowAll(Program& p) {
    WindowLayer& w = p.machine.Windows();
    w.Use(p.workWindow);
    w.Clear();
    int top = 2;
    for (const DriverRow& row : kDrivers) {
        const bool inDesign = p.design.threeWay || row.driver != &Drivers::midrange;
        ShowDriver(w, row, p.design.drivers.*row.driver, inDesign, top);
        top += 4;
    }
    const std::string reference = ReferenceWords(p.design);
    w.WriteCells(2, top + 1, reference.empty() ? "No driver is measured." : reference);
}

// A name as typed, as the design keeps it: from the design file's folder,
// or, before the design has a file, the whole path (a relative one would
// later be read from wherever the design is saved).
std::string KeptName(const Program& p, const std::string& typed) {
    if (!p.designFile.name.empty() || fs::path(typed).is_absolute()) return typed;
    std::error_code error;
    const fs::path whole = fs::absolute(typed, error);
    return error ? typed : whole.lexically_normal().string();
}

fs::path PathOf(const Program& p, const std::string& kept) {
    return designfile::NamedFilePath(p.designFile.name, kept);
}

void SetFile(Program& p, const DriverRow& row, bool response) {
    DriverMeasurement& m = (p.design.drivers.*row.driver).measured;
    std::string& name = response ? m.responseFile : m.impedanceFile;
    const std::string what = std::string(row.name) + (response ? " response" : " impedance");
    const std::string typed = AskFileName(p, "The " + what + " file", name);
    if (typed.empty()) {
        if (name.empty()) return;
        if (AskYesNo(p, "Clear the " + what + " file? (Y/N)", "clear question") != Answer::kYes) return;
        response ? ClearResponse(m) : ClearImpedance(m);
        return;
    }
    const std::string kept = KeptName(p, typed);
    DriverMeasurement next = m;
    const MeasurementLoad load =
        response ? LoadResponseFile(next, PathOf(p, kept)) : LoadImpedanceFile(next, PathOf(p, kept));
    if (!load.error.empty()) {
        Tell(p, "Not read: " + load.error);
        return;
    }
    (response ? next.responseFile : next.impedanceFile) = kept;
    m = std::move(next);
    for (const std::string& note : load.notes) Tell(p, note);
}

// Chooses the other phase than the one used; the measured phase only for a
// file that has one.
void TogglePhase(Program& p, const DriverRow& row) {
    DriverMeasurement& m = (p.design.drivers.*row.driver).measured;
    if (!IsMeasured(p.design.drivers.*row.driver)) {
        Tell(p, "The " + std::string(row.name) + " has no response file.");
        return;
    }
    const MeasuredPhase before = PhaseUsed(m);
    const std::optional<MeasuredPhase> kept = m.phase;
    m.phase = before == MeasuredPhase::kMinimum ? MeasuredPhase::kMeasured : MeasuredPhase::kMinimum;
    // The choice that the file would make itself is left unset.
    if (*m.phase == (m.response.HasPhase() ? MeasuredPhase::kMeasured : MeasuredPhase::kMinimum)) {
        m.phase.reset();
    }
    if (!UpdateCurve(m)) {
        m.phase = kept;
        Tell(p, m.responseFile + " has no phase: only the minimum phase.");
    }
}

}  // namespace

void OpenMeasurements(Program& p) {
    OpenFormWindow(p.machine, p.workWindow, " Measurements ", kWindowBottom);
    Menu& menu = ActionMenu(p);
    while (true) {
        ShowAll(p);
        const int chosen = MenuSelect(p.machine, p.display, menu);
        if (chosen < 0) break;
        const DriverRow& row = kDrivers[chosen / 3];
        switch (static_cast<Action>(chosen % 3)) {
            case Action::kResponse: SetFile(p, row, true); break;
            case Action::kImpedance: SetFile(p, row, false); break;
            case Action::kPhase: TogglePhase(p, row); break;
        }
    }
    CloseFormWindow(p.machine, p.workWindow);
}

}  // namespace orvane
