#include "forms/driver_form.h"

#include <span>

#include "design/box_polynomial.h"
#include "design/filter_polynomial.h"
#include "design/units.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"

namespace orvane {

namespace {

// The resonant frequencies of page 1 take four integer digits (a tweeter's
// resonance is often 1000 Hz or more): one cell wider than the other real
// fields, widened to the left, so that their last digit stays in line with
// the fields below them and nothing else on the row moves.
constexpr int kResonanceColumn = 49;
constexpr int kResonanceWidth = 8;

struct DriverWindow {
    const char* title;
    int bottom;
};
constexpr DriverWindow kDriverWindows[] = {
    {" Woofer Data ", 11},
    {" Midrange Data ", 7},
    {" Tweeter Data ", 7},
};

void ClosedWooferPage(Machine& m, WindowHandle w, DriverData& d) {
    AskNonZeroReal(m, w, 3, "Woofer in-box Qtc is", d.q, 52, 5, 3);
    AskNonZeroReal(m, w, 4, "Woofer in-box resonant frequency is", d.resonance,
                   kResonanceColumn, kResonanceWidth, 3);
    AskPolarity(m, w, 5, "Woofer polarity is (+) or (-)", 52, d.polarity);
}

void VentedWooferPage(Machine& m, WindowHandle w, DriverData& d) {
    AskNonZeroReal(m, w, 3, "Woofer Qts is", d.q, 52, 5, 3);
    AskNonZeroReal(m, w, 4, "Woofer resonant frequency is", d.fs, kResonanceColumn,
                   kResonanceWidth, 3);
    AskNonZeroReal(m, w, 5, "Woofer QL is", d.ql, 50, 7, 3);
    AskNonZeroReal(m, w, 6, "Woofer tuning frequency (Fb) is", d.fb, 50, 7, 3);
    WritePrompt(m, 7, "Woofer compliance (Vas) in cu. ft.");
    EditReal(m, w, d.vas, 50, 7, 7, 3, false);
    AskNonZeroReal(m, w, 8, "Volume of box (Vb) in cu. ft.", d.vb, 50, 7, 3);
    AskPolarity(m, w, 9, "Woofer polarity is (+) or (-)", 52, d.polarity);
}

void WooferPage(Machine& m, WindowHandle w, DriverData& d, std::span<double, 5> boxPoly) {
    // Shown plus one in byte arithmetic: an entry of 0 is kept as 255 and
    // shown as 0 again, a digit the one-wide field can hold, so 1 or 2 can
    // still be typed over it (a "256" there could never be typed back).
    std::uint16_t system = static_cast<std::uint8_t>(static_cast<std::uint8_t>(d.vented) + 1);
    WritePrompt(m, 2, "Woofer system closed (1) or vented (2).");
    EditCardinal(m, w, system, 52, 2, 1);
    // Another entry skips the box data and keeps everything but `vented`,
    // which shows the entry again at the next call.
    d.vented = static_cast<Enclosure>(static_cast<std::uint8_t>(system - 1));
    if (d.vented == Enclosure::kClosed) {
        ClosedWooferPage(m, w, d);
    } else if (d.vented == Enclosure::kVented) {
        VentedWooferPage(m, w, d);
    }
    DeriveWoofer(d, boxPoly);
}

void SmallDriverPage(Machine& m, WindowHandle w, DriverData& d, std::span<double> boxPoly) {
    d.vented = Enclosure::kClosed;
    AskNonZeroReal(m, w, 2, "Driver total Q (Qts) is", d.q, 52, 5, 3);
    AskNonZeroReal(m, w, 3, "Driver resonant frequency is", d.resonance, kResonanceColumn,
                   kResonanceWidth, 3);
    AskPolarity(m, w, 4, "Driver polarity is (+) or (-)", 52, d.polarity);
    DeriveSmallDriver(d, boxPoly);
}

// The order and ripple questions come back, showing the refused entry,
// until the value is one the roll-off table has; Escape on a repeat keeps
// the value from before the question.
void RollOffPage(Machine& m, WindowHandle w, DriverData& d, FilterPolynomial& rollOffPoly) {
    m.Windows().Clear();
    AskCardinalUntil(
        m, w, 2, "Driver roll-off order(1,2,3,4) is", d.rollOffOrder, 54,
        RollOffOrderAccepted, [](std::uint16_t order) {
            return NearestInRange(order, kLowestRollOffOrder, kHighestRollOffOrder);
        });
    AskNonZeroReal(m, w, 3, "Driver roll-off frequency is", d.rollOffFrequency, 50, 8, 2);
    AskCardinalUntil(
        m, w, 4, "Driver roll-off ripple (0, 1, or 3 dB) is", d.rollOffRipple, 54,
        RollOffRippleAccepted, NearestRipple);
    RollOffPolynomial(d.rollOffOrder, d.rollOffRipple, rollOffPoly);

    double diameter = d.pistonRadius * kDiameterInchesPerRadiusFoot;
    WritePrompt(m, 5, "Driver piston diameter (in.) is");
    EditReal(m, w, diameter, 53, 5, 5, 2, false);
    d.pistonRadius = diameter / kDiameterInchesPerRadiusFoot;
}

}  // namespace

void DriverForm(Machine& machine, WindowHandle& window, DriverKind kind, Drivers& drivers) {
    const DriverWindow& layout = kDriverWindows[kind == kWooferKind || kind == kMidrangeKind
                                                    ? kind
                                                    : kTweeterKind];
    OpenFormWindow(machine, window, layout.title, layout.bottom);
    if (kind == kWooferKind) {
        WooferPage(machine, window, drivers.woofer, drivers.wooferBoxPoly);
        RollOffPage(machine, window, drivers.woofer, drivers.wooferRollOffPoly);
    } else if (kind == kMidrangeKind) {
        SmallDriverPage(machine, window, drivers.midrange, drivers.midrangeBoxPoly);
        RollOffPage(machine, window, drivers.midrange, drivers.midrangeRollOffPoly);
    } else {
        SmallDriverPage(machine, window, drivers.tweeter, drivers.tweeterBoxPoly);
        RollOffPage(machine, window, drivers.tweeter, drivers.tweeterRollOffPoly);
    }
    CloseFormWindow(machine, window);
}

}  // namespace orvane
