#include "forms/three_way_form.h"

#include <string_view>

#include "design/crossover_sections.h"
#include "design/spread_rule.h"
#include "design/three_way_design.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"
#include "platform/program_stop.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr int kFrequencyColumn = 50;
constexpr int kFrequencyWidth = 7;
constexpr int kFrequencyDecimals = 1;

// A refused type clears the window and asks again; Escape on a repeat keeps
// the type from before the question.
void AskType(Machine& m, WindowHandle w, ThreeWayType& threeWayType) {
    std::uint16_t type = static_cast<std::uint16_t>(static_cast<std::uint8_t>(threeWayType) + 1);
    const std::uint16_t before = type;
    for (bool repeat = false;; repeat = true) {
        m.Windows().Clear();
        WritePrompt(m, 2, "Crossover type(exact=1,approx=2,parallel=3) is ");
        const bool entered = EditCardinal(m, w, type, 54, 2, 1);
        const AnswerEnd end = SettleAnswer(
            entered, repeat, before, type, [](std::uint16_t t) { return t >= 1 && t <= 3; },
            [](std::uint16_t t) { return NearestInRange(t, 1, 3); });
        if (end == AnswerEnd::kRestored) ShowCardinal(m, w, type, 54, 2, 1);
        if (end != AnswerEnd::kRefused) break;
    }
    threeWayType = static_cast<ThreeWayType>(static_cast<std::uint8_t>(type - 1));
}

void AskOrder(Machine& m, WindowHandle w, std::uint16_t& order) {
    AskCardinalUntil(
        m, w, 3, "Crossover order(1,2,3,4) is ", order, 54,
        CrossoverOrderAccepted, [](std::uint16_t o) {
            return NearestInRange(o, kLowestCrossoverOrder, kHighestCrossoverOrder);
        });
}

void AskPolarities(Machine& m, WindowHandle w, Crossover& xo) {
    switch (AskedPolarities(xo.threeWayType, xo.order)) {
        case ThreeWayPolarities::kNone: return;
        case ThreeWayPolarities::kBand:
            AskPolarity(m, w, 4, "Bandpass polarity (+) or (-)", 54, xo.threeWayBandPolarity);
            return;
        case ThreeWayPolarities::kStages:
            AskPolarity(m, w, 4, "Stage 1 polarity (+) or (-)", 54, xo.threeWayStage1Polarity);
            AskPolarity(m, w, 5, "Stage 2 polarity (+) or (-)", 54, xo.threeWayStage2Polarity);
            xo.threeWayPolarityProduct = StagePolarityProduct(xo);
            return;
    }
}

// "Choose a larger spread" over the low-frequency field, until a key.
void ShowSpreadMessage(Machine& m) {
    m.Windows().GotoXY(kFrequencyColumn, 6);
    m.Windows().WriteString("Choose a larger spread");
    WaitKey(m);
}

// Asks one frequency of the pair. Escape on a repeat puts back the value the
// field had before the pair was first asked, and shows it; that is what the
// result tells.
bool AskFrequency(Machine& m, WindowHandle w, int row, std::string_view prompt, bool repeat,
                  double before, double& value) {
    WritePrompt(m, row, prompt);
    const bool entered = EditReal(m, w, value, kFrequencyColumn, row, kFrequencyWidth,
                                  kFrequencyDecimals, false);
    if (entered || !repeat) return false;
    value = before;
    ShowReal(m, w, value, kFrequencyColumn, row, kFrequencyWidth, kFrequencyDecimals, false);
    return true;
}

// Both frequencies are asked again until their spread suits the design; a
// refused pair shows the message over the low-frequency field until a key.
void AskFrequencies(Machine& m, WindowHandle w, Crossover& xo) {
    const double lowBefore = xo.threeWayLowFrequency;
    const double highBefore = xo.threeWayHighFrequency;
    KeptOnStop keptLow(xo.threeWayLowFrequency);
    KeptOnStop keptHigh(xo.threeWayHighFrequency);
    for (bool repeat = false;; repeat = true) {
        AskFrequency(m, w, 6, "Low crossover frequency", repeat, lowBefore, xo.threeWayLowFrequency);
        const bool highEscaped = AskFrequency(m, w, 7, "High crossover frequency", repeat,
                                              highBefore, xo.threeWayHighFrequency);
        if (SpreadIsWideEnough(xo)) return;
        // Escape on the repeated high frequency keeps the old pair, but a pair
        // that passed for the type and order it was made for may be too
        // narrow for the ones just chosen (or for a low frequency just typed).
        // Then the high frequency is raised to the smallest value, at the
        // field's precision, that passes: the nearest acceptable pair that
        // keeps the low frequency as it is. It is the form's last question,
        // so the raised value is shown in its field under the spread message
        // until a key: the user who pressed Escape to keep the old value sees
        // what is stored before the form closes.
        // With a low frequency of 0 no pair passes, and the pair is refused
        // as usual; the next Escape on the low frequency puts back its old
        // value, which passed.
        if (highEscaped && RaiseHighForSpread(xo, kFrequencyDecimals, xo.threeWayHighFrequency)) {
            keptLow.Settled();
            keptHigh.Settled();
            ShowReal(m, w, xo.threeWayHighFrequency, kFrequencyColumn, 7, kFrequencyWidth,
                     kFrequencyDecimals, false);
            ShowSpreadMessage(m);
            return;
        }
        ShowSpreadMessage(m);
    }
}

}  // namespace

void ThreeWayCrossoverForm(Machine& machine, WindowHandle& window, Crossover& xo) {
    // Not OpenFormWindow: the type question clears the window on every repeat.
    WindowLayer& windows = machine.Windows();
    windows.SetTitle(window, " Three-Way Crossover Data ", TitlePlacement::TopCentre);
    windows.Change(window, 0, 0, kScreenColumns - 1, 9);
    windows.Use(window);

    AskType(machine, window, xo.threeWayType);
    AskOrder(machine, window, xo.order);
    SetPolynomialEnds(xo);
    AskPolarities(machine, window, xo);
    AskFrequencies(machine, window, xo);

    // A singular matrix ends the run; "MatInv" is left at the window's
    // cursor so the last screen shows why.
    if (DeriveThreeWayCrossover(xo) == ThreeWayDesignResult::kSingularMatrix) {
        throw ProgramStop(1, "MatInv", ProgramStop::Show::kAtCursor);
    }
    CloseFormWindow(machine, window);
}

}  // namespace orvane
