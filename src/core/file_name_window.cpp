#include "core/file_name_window.h"

#include <algorithm>
#include <vector>

#include "tui/display.h"
#include "tui/keyboard.h"

namespace orvane {

namespace {

// The file-name window: the forms' colours and frame, centred on the screen.
constexpr int kNameWindowLeft = 8;
constexpr int kNameWindowRight = 71;
constexpr int kNameWindowTop = 10;
constexpr int kNameColumn = 13;
constexpr std::size_t kNameWidth = 46;
// The longest path the system takes (PATH_MAX, less its closing zero).
constexpr std::size_t kLongestFileName = 4095;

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

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Where the field shows `text` from: the cursor stays in view, and the view
// moves only as far as it must.
std::size_t ViewStart(std::size_t first, std::size_t cursor) {
    if (cursor < first) return cursor;
    if (cursor >= first + kNameWidth) return cursor - kNameWidth + 1;
    return first;
}

void DrawName(WindowLayer& w, const std::string& text, std::size_t first, std::size_t cursor) {
    std::string shown = first < text.size() ? text.substr(first, kNameWidth) : std::string();
    shown.resize(kNameWidth, ' ');
    w.WriteCells(kNameColumn, 1, shown);
    w.GotoXY(kNameColumn + static_cast<int>(cursor - first), 1);
}

// The name field: a line of kNameWidth cells over a name of up to
// kLongestFileName characters, scrolled so the cursor stays in it. As in
// every text field, a printable key types over the character under the
// cursor (at the end, it adds one) and moves on; Home, End, Left and Right
// move, Left and Right round the ends; Enter accepts, ESC keeps nothing.
bool EditScrollingName(Machine& machine, std::string& text) {
    WindowLayer& w = machine.Windows();
    std::size_t cursor = 0;
    std::size_t first = 0;
    const auto last = [&] { return std::min(text.size(), kLongestFileName - 1); };
    for (;;) {
        first = ViewStart(first, cursor);
        DrawName(w, text, first, cursor);
        w.CursorOn();
        machine.SetState("file name");
        const FormKey key = ReadKey(machine);
        w.CursorOff();
        if (key.ordinary && key.code == kCharEnter) return true;
        if (key.ordinary && key.code == kCharEscape) return false;
        if (key.ordinary) {
            if (key.code < 0x20 || key.code >= 0x7F) continue;
            if (cursor < text.size()) {
                text[cursor] = static_cast<char>(key.code);
            } else if (text.size() < kLongestFileName) {
                text.push_back(static_cast<char>(key.code));
            }
            cursor = std::min(cursor + 1, kLongestFileName - 1);
            continue;
        }
        switch (key.code) {
            case kScanHome: cursor = 0; break;
            case kScanEnd: cursor = last(); break;
            case kScanLeft: cursor = cursor == 0 ? last() : cursor - 1; break;
            case kScanRight: cursor = cursor >= last() ? 0 : cursor + 1; break;
            default: break;
        }
    }
}

}  // namespace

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

std::string AskFileName(Program& p, std::string_view title, std::string_view initialName) {
    WindowLayer& w = p.machine.Windows();
    WindowsKept kept(w);
    WindowHandle window = OpenSmallWindow(p, kNameWindowTop, kNameWindowTop + 2, kNameWindowLeft,
                                          kNameWindowRight, title);
    w.WriteCells(2, 1, "File name");
    std::string text(initialName.substr(0, kLongestFileName));
    const bool entered = EditScrollingName(p.machine, text);
    w.Close(window);
    return entered ? Trimmed(text) : std::string();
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
