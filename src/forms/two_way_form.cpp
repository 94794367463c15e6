#include "forms/two_way_form.h"

#include <algorithm>
#include <string_view>

#include "design/crossover_sections.h"
#include "design/two_way_design.h"
#include "design/units.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "forms/repeated_question.h"

namespace orvane {

namespace {

constexpr std::string_view kHighPolarityPrompt = "High-pass polarity is (+) or (-)";

// An underlap is asked in percent and stored as a fraction.
void AskUnderlap(Machine& m, WindowHandle w, int row, std::string_view prompt,
                 double& underlap) {
    double percent = underlap * kPercentPerFraction;
    WritePrompt(m, row, prompt);
    EditReal(m, w, percent, 53, row, 4, 1, false);
    underlap = percent / kPercentPerFraction;
}

// Asks the order until it is one of the type's orders. A refused order shows
// the type's message on `messageRow`, which stays until a valid order is
// typed; the design never sees an order it has no polynomial for. Escape
// on a repeat keeps the order from before the question, brought into the
// type's orders when another type left it (all-pass order 1 shown to the
// compromise type becomes 2).
void AskOrder(Machine& m, WindowHandle w, std::string_view prompt, TwoWayType type,
              std::string_view message, int messageRow, std::uint16_t& order) {
    const std::uint16_t before = order;
    const KeptOnStop kept(order);
    const auto accept = [type](std::uint16_t o) { return TwoWayOrderAccepted(type, o); };
    const auto nearest = [type](std::uint16_t o) {
        return NearestInRange(o, LowestTwoWayOrder(type), kHighestCrossoverOrder);
    };
    bool refused = false;
    for (;;) {
        WritePrompt(m, 6, prompt);
        const bool entered = EditCardinal(m, w, order, 54, 6, 1);
        const AnswerEnd end = SettleAnswer(entered, refused, before, order, accept, nearest);
        if (end == AnswerEnd::kRestored) ShowCardinal(m, w, order, 54, 6, 1);
        if (end != AnswerEnd::kRefused) break;
        WritePrompt(m, messageRow, message);
        refused = true;
    }
    if (refused) ClearPrompt(m, messageRow, static_cast<int>(message.size()));
}

// An odd order asks the high-pass sign; an even one fixes it, and the
// design (DeriveTwoWayCrossover) sets it.
void HighPolarityQuestion(Machine& m, WindowHandle w, int row, std::uint16_t order,
                          double& highPolarity) {
    if (!FixedHighPolarity(order)) AskPolarity(m, w, row, kHighPolarityPrompt, 54, highPolarity);
}

void AllPassQuestions(Machine& m, WindowHandle w, std::uint16_t& order, double& highPolarity) {
    AskOrder(m, w, "Crossover order (1,2,3,4) is ", TwoWayType::kAllPass,
             "Order must be 1, 2, 3 or 4", 7, order);
    HighPolarityQuestion(m, w, 7, order, highPolarity);
}

void CompromiseQuestions(Machine& m, WindowHandle w, std::uint16_t& order, double& dipPeak,
                         double& highPolarity) {
    AskOrder(m, w, "Crossover order (2,3,4) is", TwoWayType::kCompromise,
             "Order must be 2, 3 or 4", 8, order);
    const std::string_view prompt = order == 3 ? "Crossover dip (0 to 3) in dB is"
                                               : "Crossover peak (0 to 3) in dB is";
    AskRealUntil(
        m, w, 7, prompt, dipPeak, 54, 5, 3, DipPeakAccepted,
        [](double db) { return std::clamp(db, kLeastDipPeakDb, kMostDipPeakDb); });
    HighPolarityQuestion(m, w, 8, order, highPolarity);
}

}  // namespace

void TwoWayCrossoverForm(Machine& machine, WindowHandle& window, Crossover& xo) {
    Machine& m = machine;
    const WindowHandle w = window;
    OpenFormWindow(m, w, " Two-Way Crossover Data ", 10);

    // The crossover frequency divides every normalised frequency of the
    // sections, so 0 is asked again.
    AskNonZeroReal(m, w, 2, "Crossover frequency is", xo.twoWayFrequency, 50, 7, 1);
    AskUnderlap(m, w, 3, "Low-pass percent underlap is", xo.twoWayLowUnderlap);
    AskUnderlap(m, w, 4, "High-pass percent underlap is", xo.twoWayHighUnderlap);

    std::uint16_t type = static_cast<std::uint16_t>(static_cast<std::uint8_t>(xo.twoWayType) + 1);
    const std::uint16_t typeBefore = type;
    for (bool repeat = false;; repeat = true) {
        WritePrompt(m, 5, "Crossover type (all-pass=1, compromise=2) is ");
        const bool entered = EditCardinal(m, w, type, 54, 5, 1);
        const AnswerEnd end = SettleAnswer(
            entered, repeat, typeBefore, type, [](std::uint16_t t) { return t == 1 || t == 2; },
            [](std::uint16_t t) { return NearestInRange(t, 1, 2); });
        xo.twoWayType = static_cast<TwoWayType>(static_cast<std::uint8_t>(type - 1));
        if (end == AnswerEnd::kRestored) ShowCardinal(m, w, type, 54, 5, 1);
        if (end != AnswerEnd::kRefused) break;
    }

    if (xo.twoWayType == TwoWayType::kAllPass) {
        AllPassQuestions(m, w, xo.order, xo.twoWayHighPolarity);
    } else {
        CompromiseQuestions(m, w, xo.order, xo.twoWayDipPeak, xo.twoWayHighPolarity);
    }

    DeriveTwoWayCrossover(xo);
    CloseFormWindow(m, w);
}

}  // namespace orvane
