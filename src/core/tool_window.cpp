#include "core/tool_window.h"

#include <algorithm>

#include "core/file_name_window.h"
#include "tui/display.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr int kToolWindowTop = 9;

}  // namespace

WindowHandle OpenToolWindow(Program& p, int rows, std::string_view title) {
    return OpenSmallWindow(p, kToolWindowTop, kToolWindowTop + rows + 1, kToolWindowLeft, kToolWindowRight,
                           title);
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
