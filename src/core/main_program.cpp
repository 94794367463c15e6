#include "core/main_program.h"

#include <new>

#include "core/command_loop.h"
#include "core/design_commands.h"
#include "platform/program_stop.h"
#include "tui/display.h"

namespace orvane {

namespace {

constexpr const char* kOutOfHeap = "Out of heap space";

void ObtainCurves(Program& p) {
    try {
        p.curves.emplace(&p.heapMemory);
    } catch (const std::bad_alloc&) {
        p.machine.Fatal(kOutOfHeap);
    }
}

void ReleaseCurves(Program& p) { p.curves.reset(); }

void StartUp(Program& p, const StartDesign& start) {
    p.design = DefaultDesign();
    p.analysis = DefaultAnalysis();
    ObtainCurves(p);
    p.menus = ShowTitleScreen(p.machine, p.display);
    if (!start.file.empty()) UseDesignFile(p, start.design.value_or(p.design), start.file, start.stored);
    p.workWindow = p.machine.Windows().Open(WorkWindowDesc());
}

// ESC on the bar: the title and menus stay on the screen.
void Exit(Program& p) {
    WindowLayer& w = p.machine.Windows();
    w.Close(p.workWindow);
    ReleaseCurves(p);
    SetBlink(p.machine, p.display, true);
    w.CursorOn();
    p.machine.Present();
}

// A fatal stop that shows its text ends like ESC on the bar, except that the
// window it was written in stays on the screen with the text in it.
void ShowStopText(Program& p, const char* text) {
    WindowLayer& w = p.machine.Windows();
    w.WriteString(text);
    SetBlink(p.machine, p.display, true);
    w.CursorOn();
    p.machine.Present();
}

}  // namespace

WindowDesc WorkWindowDesc() {
    return WindowDesc{.textColour = 7,
                      .backColour = 1,
                      .cursorOn = true,
                      .lineWrap = false,
                      .hidden = true,
                      .framed = true,
                      .frameChars = kDoubleFrame,
                      .frameTextColour = 7,
                      .frameBackColour = 1};
}

RunResult RunOrvane(Machine& machine) { return RunOrvane(machine, nullptr); }

RunResult RunOrvane(Machine& machine, const std::function<void(const Program&)>& started) {
    return RunOrvane(machine, StartDesign{}, started, nullptr);
}

RunResult RunOrvane(Machine& machine, const std::function<void(const Program&)>& started,
                    const std::function<void(const Program&)>& finished) {
    return RunOrvane(machine, StartDesign{}, started, finished);
}

RunResult RunOrvane(Machine& machine, const StartDesign& start,
                    const std::function<void(const Program&)>& started,
                    const std::function<void(const Program&)>& finished) {
    // The display is identified once, before anything of the program runs.
    Program p(machine, IdentifyDisplay(machine));
    InitPlotLayout(p.plotLayout, p.display);
    if (started) started(p);
    RunResult result;
    try {
        StartUp(p, start);
        CommandLoop(p);
        Exit(p);
    } catch (const ProgramStop& stop) {
        if (stop.Where() == ProgramStop::Show::kAtCursor) ShowStopText(p, stop.what());
        ReleaseCurves(p);
        result = RunResult{stop.Status(), stop.what()};
    }
    if (finished) finished(p);
    return result;
}

}  // namespace orvane
