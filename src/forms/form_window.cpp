#include "forms/form_window.h"

#include <string>

#include "forms/repeated_question.h"

namespace orvane {

const CharSet& PolarityChars() {
    static const CharSet chars = MakeCharSet("+-");
    return chars;
}

void OpenFormWindow(Machine& machine, WindowHandle window, std::string_view title, int bottom) {
    WindowLayer& w = machine.Windows();
    w.SetTitle(window, title, TitlePlacement::TopCentre);
    w.Change(window, 0, 0, kScreenColumns - 1, bottom);
    w.Use(window);
    w.Clear();
}

void CloseFormWindow(Machine& machine, WindowHandle window) { machine.Windows().Hide(window); }

void WritePrompt(Machine& machine, int row, std::string_view prompt) {
    WindowLayer& w = machine.Windows();
    w.GotoXY(2, row);
    w.WriteString(prompt);
}

void ClearPrompt(Machine& machine, int row, int length) {
    machine.Windows().WriteCells(2, row, std::string(static_cast<std::size_t>(length), ' '));
}

void AskRealUntil(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                  double& value, int column, int width, int decimals,
                  const std::function<bool(double)>& accept,
                  const std::function<double(double)>& nearest) {
    const double before = value;
    const KeptOnStop kept(value);
    for (bool repeat = false;; repeat = true) {
        WritePrompt(machine, row, prompt);
        const bool entered = EditReal(machine, window, value, column, row, width, decimals, false);
        const AnswerEnd end = SettleAnswer(entered, repeat, before, value, accept, nearest);
        if (end == AnswerEnd::kRestored) {
            ShowReal(machine, window, value, column, row, width, decimals, false);
        }
        if (end != AnswerEnd::kRefused) return;
    }
}

void AskCardinalUntil(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                      std::uint16_t& value, int column,
                      const std::function<bool(std::uint16_t)>& accept,
                      const std::function<std::uint16_t(std::uint16_t)>& nearest) {
    const std::uint16_t before = value;
    const KeptOnStop kept(value);
    for (bool repeat = false;; repeat = true) {
        WritePrompt(machine, row, prompt);
        const bool entered = EditCardinal(machine, window, value, column, row, 1);
        const AnswerEnd end = SettleAnswer(entered, repeat, before, value, accept, nearest);
        if (end == AnswerEnd::kRestored) ShowCardinal(machine, window, value, column, row, 1);
        if (end != AnswerEnd::kRefused) return;
    }
}

void AskNonZeroReal(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                    double& value, int column, int width, int decimals) {
    const auto nonZero = [](double v) { return v != 0.0; };
    AskRealUntil(machine, window, row, prompt, value, column, width, decimals, nonZero,
                 [&](double v) { return NextAcceptedStep(v, decimals, nonZero); });
}

void AskPolarity(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                 int column, double& polarity) {
    char text[2] = {polarity < 0.0 ? '-' : '+', '\0'};
    WritePrompt(machine, row, prompt);
    EditChars(machine, window, std::span<char>(text, 1), 1, column, row, PolarityChars());
    polarity = text[0] == '-' ? -1.0 : 1.0;
}

}  // namespace orvane
