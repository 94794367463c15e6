#pragma once

#include <span>
#include <string_view>

#include "platform/machine.h"
#include "tui/display.h"
#include "tui/menu.h"

namespace orvane {

// The seven menus of the program.
struct MenuTree {
    Menu barMenu;
    Menu waysMenu;
    Menu configurationMenu;
    Menu driverMenu;
    Menu geometryMenu;
    Menu graphMenu;
    Menu boundaryMenu;
    WindowHandle statusLine = kNoWindow;
};

// Item indices the command loop acts on.
namespace bar {
inline constexpr int kWays = 0, kConfiguration = 1, kDriver = 2, kGeometry = 3, kGraph = 4,
                     kBoundary = 5;
}
namespace graph_item {
inline constexpr int kDrivers = 0, kCrossover = 1, kSum = 2, kPhase = 3, kPolar = 4,
                     kOffAxis = 5;
}
namespace ways_item {
inline constexpr int kTwo = 0, kThree = 1;
}
namespace configuration_item {
inline constexpr int kStandard = 0, kDAppolito = 1;
}
namespace boundary_item {
inline constexpr int kCircular = 0, kLinear = 1;
}
inline constexpr int kMidrangeItem = 1;  // in the Driver menu

// A pull-down: its frame rectangle on the screen, its item texts (item k on
// row k + 1 at column 1) with their hot letters, the item chosen at first and
// the name of its state. The texts outlive the menu (literals).
struct PullDownLayout {
    int left, top, right, bottom;
    std::span<const std::string_view> texts;
    std::string_view hotLetters;
    int initial;
    std::string_view stateName;
};

// Builds a pull-down in the bar's look: white on cyan in a yellow double
// frame, hidden until selected, every item enabled.
Menu PullDown(Machine& machine, const DisplayInfo& display, const PullDownLayout& pullDown);

// The pull-down kept in `kept`, built the first time it is asked for: a menu
// owns its window for the rest of the run, so a window opened from a
// command is built once, as the bar's pull-downs are.
Menu& PullDownOnce(Menu& kept, Machine& machine, const DisplayInfo& display,
                   const PullDownLayout& pullDown);

// Switches blinking off, draws the blue screen with the title and status
// lines, and builds the seven menus (the bar shown, the pull-downs hidden).
MenuTree ShowTitleScreen(Machine& machine, const DisplayInfo& display);

// Writes `name` (a design file's) on the status line between its two texts,
// after as many of the function keys as leave it room, its start cut to
// "..." when it is too long; an empty name leaves all the keys. The current
// output window stays current.
void ShowStatusName(Machine& machine, const MenuTree& menus, std::string_view name);

}  // namespace orvane
