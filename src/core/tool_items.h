#pragma once

#include <span>
#include <string_view>

namespace orvane {

struct Program;

// One line of the Tools window: the text shown (its capital letter is the
// one that chooses it), that letter in lower case, and what choosing it does.
// Every addition to the classic program is reached from here, so the classic
// menus stay as they were.
struct ToolItem {
    std::string_view text;
    char hotLetter;
    void (*open)(Program&);
};

// The Tools window's lines, top to bottom.
std::span<const ToolItem> ToolItems();

}  // namespace orvane
