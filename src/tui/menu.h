#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/window_layer.h"
#include "tui/display.h"
#include "tui/help_window.h"

namespace orvane {

inline constexpr int kMenuMaxItems = 21;
inline constexpr int kMenuTextWidth = 21;

// One item: its text (one capital letter marks the hot letter; at most
// kMenuTextWidth characters are shown) and its position inside the menu
// window, counted from 1. The text is a literal of the menu tables.
struct MenuItem {
    std::string_view text{};
    int column = 1;
    int row = 1;
};

// The description a menu is built from; the texts are literals.
struct MenuDef {
    int left = 0, top = 0, right = 0, bottom = 0;  // screen cells, frame included
    std::uint8_t textColour = 7;
    std::uint8_t backColour = 0;
    bool framed = false;
    FrameChars frameChars{};
    std::uint8_t frameTextColour = 7;
    std::uint8_t frameBackColour = 0;
    bool pullDown = false;            // hidden except while selecting
    std::uint32_t enabled = 0;        // bit k: item k can be chosen
    std::string_view title{};         // centred in the top frame edge
    std::string_view hotLetters{};    // lower-case hot letter of item k at k
};

// A built menu. It owns its window for the rest of the run.
struct Menu {
    WindowHandle window = kNoWindow;
    bool pullDown = false;
    int current = 0;                  // the item last chosen (or the initial one)
    std::vector<MenuItem> items;
    std::uint32_t enabled = 0;
    std::string title;
    std::string hotLetters;           // at most kMenuMaxItems
    // What the program is doing while this menu waits for a key ("menu bar",
    // "Driver menu"), for the diagnostics of a run that runs out of keys.
    std::string_view stateName = "menu";
    HelpPage help = HelpPage::kMenuBar;  // the page F1 shows while it waits
};

std::string_view ItemText(const MenuItem& item);

Menu CreateMenu(Machine& machine, const DisplayInfo& display,
                std::span<const MenuItem> items, int initialItem, const MenuDef& def);

// Draws every item (a disabled one as blanks), sets the title, and makes
// `item` the current item.
void RedrawMenu(Machine& machine, Menu& menu, int item);

void EnableItem(Machine& machine, Menu& menu, int item);
void DisableItem(Machine& machine, Menu& menu, int item);

// Runs the menu until an item is chosen (its index from 0) or ESC (-1); F1
// shows the menu's help page and the menu goes on.
int MenuSelect(Machine& machine, const DisplayInfo& display, Menu& menu);

// The same, also ended by any of the extended keys `commandScans` (the
// function keys of the menu bar): `item` is then -1 and `commandScan` the
// key's scan code, 0 otherwise.
struct MenuAnswer {
    int item = -1;
    std::uint8_t commandScan = 0;
};
MenuAnswer MenuSelectOrCommand(Machine& machine, const DisplayInfo& display, Menu& menu,
                               std::span<const std::uint8_t> commandScans);

}  // namespace orvane
