#pragma once

// The small framed window the Tools window's runs ask their figures and
// show their progress in, in the forms' colours, and the progress bar and
// the ESC check of a run that works while the keyboard is watched.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/main_program.h"

namespace orvane {

// The window's columns: a bar fills what lies between its frame's blanks.
inline constexpr int kToolWindowLeft = 14;
inline constexpr int kToolWindowRight = 65;
inline constexpr std::size_t kProgressBarWidth = kToolWindowRight - kToolWindowLeft - 3;

// A window of `rows` lines under `title`, shown and in use until closed.
WindowHandle OpenToolWindow(Program& p, int rows, std::string_view title);

// The bar of `done` of `total` (full blocks, then light shade), as wide as
// the tool window holds.
std::string ProgressBar(std::size_t done, std::size_t total);

// Whether ESC was typed while a run works: it is taken; any other key is
// left for whatever reads next.
bool EscapeTyped(Program& p);

}  // namespace orvane
