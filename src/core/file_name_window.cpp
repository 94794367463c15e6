#include "core/file_name_window.h"

#include <algorithm>
#include <vector>

#include "forms/editors.h"
#include "tui/display.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

// The file-name window: the forms' colours and frame, centred on the screen.
constexpr int kNameWindowLeft = 8;
constexpr int kNameWindowRight = 71;
constexpr int kNameWindowTop = 10;
constexpr int kNameColumn = 13;
constexpr int kNameWidth = 46;

// Notes the window in use and the one on top, and puts them back when a
// small window of these commands closes.
class WindowsKept {
public:
    explicit WindowsKept(WindowLayer& w) : w_(w), top_(w.TopWindow()), used_(w.UsedWindow()) {}
    ~WindowsKept() {
        if (w_.IsShown(used_)) w_.Use(used_);
        if (top_ != kRootWindow && top_ != kNoWindow) w_.PutOnTop(top_);
    }
    WindowsKept(const WindowsKept&) = delete;
    WindowsKept& operator=(const WindowsKept&) = delete;

private:
    WindowLayer& w_;
    WindowHandle top_;
    WindowHandle used_;
};

WindowHandle OpenSmallWindow(Program& p, int top, int bottom, int left, int right,
                             std::string_view title) {
    WindowDesc d = WorkWindowDesc();
    d.left = left;
    d.top = top;
    d.right = right;
    d.bottom = bottom;
    d.hidden = false;
    const WindowHandle window = OpenWindowColours(p.machine, p.display, d);
    WindowLayer& w = p.machine.Windows();
    w.SetTitle(window, title, TitlePlacement::TopCentre);
    w.Use(window);
    w.Clear();
    return window;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string AskFileName(Program& p, std::string_view title, std::string_view initialName) {
    WindowLayer& w = p.machine.Windows();
    WindowsKept kept(w);
    WindowHandle window = OpenSmallWindow(p, kNameWindowTop, kNameWindowTop + 2, kNameWindowLeft,
                                          kNameWindowRight, title);
    w.WriteCells(2, 1, "File name");
    CharSet printable;
    for (int c = 0x20; c < 0x7F; ++c) printable.set(static_cast<std::size_t>(c));
    std::vector<char> text(kNameWidth + 1, ' ');
    text[kNameWidth] = '\0';
    initialName = initialName.substr(0, kNameWidth);
    std::copy(initialName.begin(), initialName.end(), text.begin());
    p.machine.SetState("file name");
    const bool entered = EditChars(p.machine, window, text, kNameWidth, kNameColumn, 1, printable);
    w.Close(window);
    return entered ? Trimmed(std::string_view(text.data(), kNameWidth)) : std::string();
}

Answer AskYesNo(Program& p, std::string_view question, std::string_view state) {
    WindowLayer& w = p.machine.Windows();
    WindowsKept kept(w);
    const int width = static_cast<int>(question.size()) + 4;
    const int left = (kScreenColumns - width) / 2;
    WindowHandle window =
        OpenSmallWindow(p, kNameWindowTop, kNameWindowTop + 2, left, left + width - 1, "");
    w.WriteCells(2, 1, question);
    w.GotoXY(static_cast<int>(question.size()) + 2, 1);
    Answer answer = Answer::kBack;
    for (;;) {
        p.machine.SetState(state);
        const KeyPress key = ReadKeyCode(p.machine);
        if (key.ch == 'y' || key.ch == 'Y') answer = Answer::kYes;
        if (key.ch == 'n' || key.ch == 'N') answer = Answer::kNo;
        if (key.ch == 'y' || key.ch == 'Y' || key.ch == 'n' || key.ch == 'N' ||
            key.ch == kCharEscape) {
            break;
        }
    }
    w.Close(window);
    return answer;
}

std::string ShortName(const std::string& name, std::size_t room) {
    if (name.size() <= room) return name;
    return "..." + name.substr(name.size() - (room - 3));
}

}  // namespace orvane
