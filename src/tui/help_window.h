#pragma once

// F1: a help window for the place it is pressed, in the look of the message
// box, and the table of the function keys that the status line, the menu
// bar's help and `orvane --help` all list.

#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "tui/display.h"

namespace orvane {

// The places F1 answers, each with its page.
enum class HelpPage { kMenuBar, kField, kGraph, kParts, kTools, kOptimize };

// A function key of the menu bar: its name, the word the status line shows
// beside it, and what it does.
struct FunctionKey {
    std::string_view key;
    std::string_view word;
    std::string_view does;
};
std::span<const FunctionKey> FunctionKeys();

inline bool IsHelpKey(const KeyPress& key) { return key.ch == 0 && key.scan == kScanF1; }

// Shows the page in a framed window over the screen until a key (any key,
// F1 too), then puts the screen back as it was.
void ShowHelp(Machine& machine, const DisplayInfo& display, HelpPage page);

// The lines of a page, as the window shows them.
std::vector<std::string> HelpLines(HelpPage page);

}  // namespace orvane
