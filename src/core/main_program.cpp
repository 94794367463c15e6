#include "core/main_program.h"

#include "core/program_stop.h"

namespace orvane {

namespace {

constexpr const char* kOutOfHeap = "Out of heap space";

void ObtainCurves(Program& p) {
    Heap& heap = p.machine.HeapStore();
    for (auto& slot : p.sp.curveRows) {
        void* block = heap.Obtain(sizeof(CurveRows));
        if (block == nullptr) p.machine.Fatal(kOutOfHeap);
        slot = new (block) CurveRows{};
    }
}

void ReleaseCurves(Program& p) {
    Heap& heap = p.machine.HeapStore();
    for (auto& slot : p.sp.curveRows) {
        if (slot == nullptr) continue;
        slot->~CurveRows();
        heap.Release(slot, sizeof(CurveRows));
        slot = nullptr;
    }
}

WindowDesc WorkWindowDesc() {
    WindowDesc d;
    d.textColour = 7;
    d.backColour = 1;
    d.cursorOn = true;
    d.lineWrap = false;
    d.hidden = true;
    d.framed = true;
    d.frameChars = kDoubleFrame;
    d.frameTextColour = 7;
    d.frameBackColour = 1;
    return d;
}

void StartUp(Program& p) {
    SetDefaultDesign(p.sp);
    ObtainCurves(p);
    p.workWindow = p.machine.Windows().Open(WorkWindowDesc());
}

// Placeholder until the menu bar drives it: reads keys until ESC.
void CommandLoop(Program& p) {
    p.machine.SetState("menu bar");
    for (;;) {
        const KeyPress key = p.machine.ReadKey();
        p.machine.FlushTypeAhead();
        if (key.ch == kCharEscape) return;
    }
}

void Exit(Program& p) {
    WindowLayer& w = p.machine.Windows();
    w.Close(p.workWindow);
    ReleaseCurves(p);
    p.machine.SetBlink(true);
    w.CursorOn();
    p.machine.Present();
}

}  // namespace

RunResult RunOrvane(Machine& machine) {
    Program p(machine);
    try {
        StartUp(p);
        CommandLoop(p);
        Exit(p);
        return RunResult{};
    } catch (const ProgramStop& stop) {
        ReleaseCurves(p);
        return RunResult{stop.Status(), stop.what()};
    }
}

}  // namespace orvane
