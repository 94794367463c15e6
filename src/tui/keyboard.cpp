#include "tui/keyboard.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvane {

KeyPress ReadKeyCode(Machine& machine) {
    const KeyPress key = machine.ReadKey();
    FlushKeyboard(machine);
    return key;
}

FormKey ReadKey(Machine& machine) {
    const KeyPress key = ReadKeyCode(machine);
    if (key.ch != 0) return FormKey{key.ch, true};
    return FormKey{key.scan, false};
}

void WaitKey(Machine& machine) { (void)ReadKeyCode(machine); }

void FlushKeyboard(Machine& machine) { machine.FlushTypeAhead(); }

namespace {

// A line up to its zero character, at most 60 characters.
std::string_view LineText(std::string_view line) {
    const auto end = line.find('\0');
    if (end != std::string_view::npos) line = line.substr(0, end);
    return line.substr(0, std::min<std::size_t>(line.size(), kMessageLineMax));
}

}  // namespace

void MessageBox(Machine& machine, const DisplayInfo& display,
                std::span<const std::string_view> lines, int count, int column, int row) {
    count = std::clamp(count, 0, static_cast<int>(lines.size()));
    const int length = count > 0 ? static_cast<int>(LineText(lines[0]).size()) : 0;
    machine.SetState("message box");
    ShowMessageBox(machine, display, lines.first(static_cast<std::size_t>(count)), length, column,
                   row, {});
}

void ShowMessageBox(Machine& machine, const DisplayInfo& display,
                    std::span<const std::string_view> lines, int width, int column, int row,
                    std::string_view title) {
    WindowLayer& w = machine.Windows();
    const WindowHandle noteTop = w.TopWindow();
    const WindowHandle noteUsed = w.UsedWindow();
    const int count = static_cast<int>(lines.size());
    const int length = std::clamp(width, 0, kMessageLineMax);

    // Yellow on green in a single frame, hidden until it is put on top.
    WindowHandle box = OpenWindowColours(machine, display,
                                         {.left = column,
                                          .top = row,
                                          .right = column + length + 3,
                                          .bottom = row + count + 1,
                                          .textColour = 14,
                                          .backColour = 2,
                                          .cursorOn = false,
                                          .lineWrap = false,
                                          .hidden = true,
                                          .framed = true,
                                          .frameChars = kSingleFrame,
                                          .frameTextColour = 14,
                                          .frameBackColour = 2});
    if (!title.empty()) w.SetTitle(box, title, TitlePlacement::TopCentre);
    w.SetTitle(box, "any key continues", TitlePlacement::BottomCentre);
    w.PutOnTop(box);
    w.Use(box);
    for (int i = 0; i < count; ++i) {
        // Every line takes the same length: shorter ones are padded with
        // blanks, longer ones cut.
        std::string text(LineText(lines[static_cast<std::size_t>(i)]).substr(0, static_cast<std::size_t>(length)));
        text.resize(static_cast<std::size_t>(length), ' ');
        w.WriteCells(2, i + 1, text);
    }
    WaitKey(machine);
    w.Close(box);
    // Making a window current also raises it, so the noted top window goes
    // back on top afterwards; a hidden output window is not made current,
    // which would show it.
    if (w.IsShown(noteUsed)) w.Use(noteUsed);
    if (noteTop != kRootWindow && noteTop != kNoWindow) w.PutOnTop(noteTop);
}

void NoGraphicsMessage(Machine& machine, const DisplayInfo& display) {
    static constexpr std::array<std::string_view, 2> kLines = {
        "Video adapter is either MDA or not ", "identified.  Graphics not possible."};
    MessageBox(machine, display, kLines, 2, 40, 9);
}

}  // namespace orvane
