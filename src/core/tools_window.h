#pragma once

namespace orvane {

struct Program;

// F5 on the menu bar: the Tools window, a pull-down in the bar's look listing
// the additions (ToolItems). Enter or an item's letter opens it, ESC closes
// the window; either way the command goes back to the menu bar.
void OpenToolsWindow(Program& p);

}  // namespace orvane
