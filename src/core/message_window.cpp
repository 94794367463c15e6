#include "core/message_window.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tui/keyboard.h"

namespace orvane {

namespace {

constexpr int kMessageWidth = 56;  // longest message box line
constexpr int kMessageRow = 9;

// The lines of a message, broken between words to fit the message box.
std::vector<std::string> MessageLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const auto space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        while (word.size() > static_cast<std::size_t>(kMessageWidth)) {
            if (!line.empty()) lines.push_back(std::exchange(line, {}));
            lines.emplace_back(word.substr(0, kMessageWidth));
            word.remove_prefix(kMessageWidth);
        }
        if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(kMessageWidth)) {
            lines.push_back(std::exchange(line, {}));
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void Tell(Program& p, std::string_view text) {
    std::vector<std::string> lines = MessageLines(text);
    std::size_t width = 0;
    for (const std::string& l : lines) width = std::max(width, l.size());
    // The box takes every line's length from the first.
    lines.front().resize(width, ' ');
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const int column = (kScreenColumns - static_cast<int>(width) - 4) / 2;
    MessageBox(p.machine, p.display, views, static_cast<int>(views.size()), column, kMessageRow);
}

}  // namespace orvane
