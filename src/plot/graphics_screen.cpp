#include "plot/graphics_screen.h"

#include "tui/keyboard.h"

namespace orvane {

bool EnterGraphics(Machine& machine, DisplayInfo& display, const PlotLayout& layout) {
    SaveTextScreen(machine, display);
    if (!display.graphicsPossible) {
        NoGraphicsMessage(machine, display);
        return false;
    }
    return machine.SetVideoMode(layout.graphicsMode);
}

void LeaveGraphics(Machine& machine, const DisplayInfo& display, const PlotLayout& layout) {
    if (!machine.SetVideoMode(layout.textMode)) machine.Fatal(kTextModeLost);
    SetBlink(machine, display, false);
    RestoreTextScreen(machine, display);
}

}  // namespace orvane
