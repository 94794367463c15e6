#include "core/tool_window.h"

#include <algorithm>

#include "tui/display.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr int kToolWindowTop = 9;

}  // namespace

WindowHandle OpenToolWindow(Program& p, int rows, std::string_view title) {
    WindowDesc d = WorkWindowDesc();
    d.left = kToolWindowLeft;
    d.right = kToolWindowRight;
    d.top = kToolWindowTop;
    d.bottom = kToolWindowTop + rows + 1;
    d.hidden = false;
    const WindowHandle window = OpenWindowColours(p.machine, p.display, d);
    WindowLayer& w = p.machine.Windows();
    w.SetTitle(window, title, TitlePlacement::TopCentre);
    w.Use(window);
    w.Clear();
    return window;
}

std::string ProgressBar(std::size_t done, std::size_t total) {
    const std::size_t filled = total == 0 ? 0 : std::min(done, total) * kProgressBarWidth / total;
    // Code page 437's full block and light shade.
    return std::string(filled, '\xDB') + std::string(kProgressBarWidth - filled, '\xB0');
}

bool EscapeTyped(Program& p) {
    const auto key = p.machine.PeekKey();
    if (!key || key->ch != kCharEscape) return false;
    ReadKeyCode(p.machine);
    return true;
}

}  // namespace orvane
