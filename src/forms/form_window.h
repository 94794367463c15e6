#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "forms/editors.h"
#include "platform/machine.h"
#include "platform/window_layer.h"

namespace orvane {

// The characters of every "(+) or (-)" polarity question.
const CharSet& PolarityChars();

// Gives the borrowed work window the form's title and its screen rows
// (columns 0 to 79, rows 0 to `bottom`), makes it current and clears it.
void OpenFormWindow(Machine& machine, WindowHandle window, std::string_view title, int bottom);

// Hides the work window again as the form closes.
void CloseFormWindow(Machine& machine, WindowHandle window);

// Writes a question's prompt at column 2 of its row.
void WritePrompt(Machine& machine, int row, std::string_view prompt);

// Blanks `length` cells from column 2 of a row (a message that has served).
void ClearPrompt(Machine& machine, int row, int length);

// A real question asked again, prompt and field, until `accept` holds for the
// value. Every repeat is silent; the field shows the refused entry. Escape on
// a repeat puts back the value from before the question, or, when that is
// not acceptable either, `nearest` of it (see SettleAnswer), and shows it.
void AskRealUntil(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                  double& value, int column, int width, int decimals,
                  const std::function<bool(double)>& accept,
                  const std::function<double(double)>& nearest);

// The same for a one-digit integer question.
void AskCardinalUntil(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                      std::uint16_t& value, int column,
                      const std::function<bool(std::uint16_t)>& accept,
                      const std::function<std::uint16_t(std::uint16_t)>& nearest);

// A real question that refuses 0: the value is a divisor of what the form or
// the simulation derives from it.
void AskNonZeroReal(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                    double& value, int column, int width, int decimals);

// A polarity question: the field starts as '+' for +1.0 and '-' for -1.0;
// '+' then stores +1.0 and '-' stores -1.0.
void AskPolarity(Machine& machine, WindowHandle window, int row, std::string_view prompt,
                 int column, double& polarity);

}  // namespace orvane
