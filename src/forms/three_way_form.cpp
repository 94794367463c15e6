#include "forms/three_way_form.h"

#include "design/three_way_design.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/spread_test.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

void AskType(Machine& m, WindowHandle w, std::uint8_t& xo3Type) {
    std::uint16_t type = static_cast<std::uint16_t>(xo3Type + 1);
    do {
        m.Windows().Clear();
        WritePrompt(m, 2, "Crossover type(exact=1,approx=2,parallel=3) is ");
        EditCardinal(m, w, type, 54, 2, 1);
    } while (type < 1 || type > 3);
    xo3Type = static_cast<std::uint8_t>(type - 1);
}

void AskOrder(Machine& m, WindowHandle w, std::uint16_t& order) {
    do {
        WritePrompt(m, 3, "Crossover order(1,2,3,4) is ");
        EditCardinal(m, w, order, 54, 3, 1);
    } while (order < 1 || order > 4);
}

// Odd orders leave the sign of a section free: both stages of the cascade
// types, the band-pass of the parallel type.
void AskPolarities(Machine& m, WindowHandle w, SystemParameters& sp) {
    if (sp.xoOrder != 1 && sp.xoOrder != 3) return;
    if (sp.xo3Type == kThreeWayParallel) {
        AskPolarity(m, w, 4, "Bandpass polarity (+) or (-)", 54, sp.xo3BandPolarity);
        return;
    }
    AskPolarity(m, w, 4, "Stage 1 polarity (+) or (-)", 54, sp.xo3Stage1Polarity);
    AskPolarity(m, w, 5, "Stage 2 polarity (+) or (-)", 54, sp.xo3Stage2Polarity);
    sp.xo3PolarityProduct = sp.xo3Stage1Polarity * sp.xo3Stage2Polarity;
}

// Both frequencies are asked again until their spread suits the design; a
// refused pair shows the message over the low-frequency field until a key.
void AskFrequencies(Machine& m, WindowHandle w, SystemParameters& sp) {
    for (;;) {
        WritePrompt(m, 6, "Low crossover frequency");
        EditReal(m, w, sp.xo3LowFrequency, 50, 6, 7, 1, false);
        WritePrompt(m, 7, "High crossover frequency");
        EditReal(m, w, sp.xo3HighFrequency, 50, 7, 7, 1, false);
        if (SpreadIsWideEnough(sp.xo3Type, sp.xoOrder, sp.xo3PolarityProduct,
                               sp.xo3BandPolarity, sp.xo3LowFrequency, sp.xo3HighFrequency)) {
            return;
        }
        m.Windows().GotoXY(50, 6);
        m.Windows().WriteString("Choose a larger spread");
        WaitKey(m);
    }
}

}  // namespace

void ThreeWayCrossoverForm(Machine& machine, WindowHandle& window, SystemParameters& sp) {
    // Not OpenFormWindow: the type question clears the window on every repeat.
    WindowLayer& windows = machine.Windows();
    windows.SetTitle(window, " Three-Way Crossover Data ", TitlePlacement::TopCentre);
    windows.Change(window, 0, 0, kScreenColumns - 1, 9);
    windows.Use(window);

    AskType(machine, window, sp.xo3Type);
    AskOrder(machine, window, sp.xoOrder);
    // The design fills the coefficients between these.
    sp.xoPolyA[0] = 1.0;
    sp.xoPolyB[0] = 1.0;
    sp.xoPolyA[sp.xoOrder] = 1.0;
    sp.xoPolyB[sp.xoOrder] = 1.0;
    AskPolarities(machine, window, sp);
    AskFrequencies(machine, window, sp);

    DesignThreeWayCrossover(sp);
    CloseFormWindow(machine, window);
}

}  // namespace orvane
