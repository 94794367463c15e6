#include "tui/menu_tree.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "tui/help_window.h"

namespace orvane {

namespace {

constexpr std::uint8_t kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7,
                       kYellow = 14, kWhite = 15;

// The title line's two credit texts, beside the product name.
constexpr std::string_view kCreditLeft = "Two- and Three-Way Speaker Design";
constexpr std::string_view kProductName = "Orvane";
constexpr std::string_view kCreditRight = "Crossover Simulator";

WindowHandle OpenLine(Machine& machine, int row, std::uint8_t text, std::uint8_t back) {
    return machine.Windows().Open({.left = 0,
                                   .top = row,
                                   .right = kScreenColumns - 1,
                                   .bottom = row,
                                   .textColour = text,
                                   .backColour = back,
                                   .cursorOn = false,
                                   .lineWrap = false,
                                   .hidden = false,
                                   .framed = false});
}

void ShowTitleLine(Machine& machine) {
    WindowLayer& w = machine.Windows();
    w.Use(OpenLine(machine, 0, kBlack, kLightGrey));
    w.WriteCells(1, 1, kCreditLeft);
    w.WriteCells(36, 1, kProductName);
    w.WriteCells(61, 1, kCreditRight);
}

// The status line's texts at their places, and the cells between them that
// the function keys and a design file's name share.
constexpr std::string_view kExitText = "   ESC to Exit";
constexpr std::string_view kVersionText = "Version 1.00";
constexpr int kVersionColumn = 65;
constexpr int kMiddleFirst = 17;
constexpr int kMiddleLast = 63;
constexpr std::size_t kMiddleRoom = kMiddleLast - kMiddleFirst + 1;
constexpr std::string_view kGap = "  ";

std::string KeyText(const FunctionKey& key) {
    return std::string(key.key) + " " + std::string(key.word);
}

// The cells between the classic texts: the function keys from the left, as
// many whole ones as fit, and the name centred in what they leave. The name
// may take all but the room of F1 (which tells of the rest), its start cut
// to "..." when it is longer.
std::string StatusMiddle(std::string_view name) {
    const auto keys = FunctionKeys();
    std::string shown(name);
    const std::size_t nameRoom = kMiddleRoom - KeyText(keys[0]).size() - kGap.size();
    if (shown.size() > nameRoom) shown = "..." + shown.substr(shown.size() - (nameRoom - 3));
    const std::size_t nameNeeds = shown.empty() ? 0 : shown.size() + kGap.size();
    std::string cells;
    for (const FunctionKey& key : keys) {
        const std::string text = (cells.empty() ? "" : std::string(kGap)) + KeyText(key);
        if (cells.size() + text.size() + nameNeeds > kMiddleRoom) break;
        cells += text;
    }
    const std::size_t left = cells.size() + (shown.empty() ? 0 : kGap.size());
    cells.resize(kMiddleRoom, ' ');
    cells.replace(left + (kMiddleRoom - left - shown.size()) / 2, shown.size(), shown);
    return cells;
}

WindowHandle ShowStatusLine(Machine& machine) {
    WindowLayer& w = machine.Windows();
    const WindowHandle line = OpenLine(machine, kScreenRows - 1, kLightGrey, kRed);
    w.Use(line);
    w.WriteCells(1, 1, kExitText);
    w.WriteCells(kMiddleFirst, 1, StatusMiddle({}));
    w.WriteCells(kVersionColumn, 1, kVersionText);
    return line;
}

constexpr MenuDef kBarDef{.left = 0,
                          .top = 1,
                          .right = 79,
                          .bottom = 1,
                          .textColour = kLightGrey,
                          .backColour = kRed,
                          .framed = false,
                          .pullDown = false,
                          .enabled = 0x3F,
                          .hotLetters = "wcdegb"};

constexpr std::array<MenuItem, 6> kBarItems = {{{.text = "Ways", .column = 3},
                                                {.text = "Configuration", .column = 13},
                                                {.text = "Driver", .column = 31},
                                                {.text = "gEeometry", .column = 44},
                                                {.text = "Graph", .column = 60},
                                                {.text = "Boundary", .column = 70}}};

// Every pull-down: white on cyan in a yellow double frame, hidden, all items
// enabled.
constexpr MenuDef PullDownDef(const PullDownLayout& pullDown) {
    return {.left = pullDown.left,
            .top = pullDown.top,
            .right = pullDown.right,
            .bottom = pullDown.bottom,
            .textColour = kWhite,
            .backColour = kCyan,
            .framed = true,
            .frameChars = kDoubleFrame,
            .frameTextColour = kYellow,
            .frameBackColour = kCyan,
            .pullDown = true,
            .enabled = (1u << pullDown.hotLetters.size()) - 1,
            .hotLetters = pullDown.hotLetters};
}

constexpr std::string_view kWays[] = {"tWo", "thRee"};
constexpr std::string_view kConfiguration[] = {"Standard", "D'Appolito"};
constexpr std::string_view kDriver[] = {"Woofer", "Midrange", "Tweeter"};
constexpr std::string_view kGeometry[] = {"Edit"};
constexpr std::string_view kGraph[] = {"Drivers", "Crossover", "Sum",
                                       "Phase",   "pOlar",     "off Axis"};
constexpr std::string_view kBoundary[] = {"Circular", "Linear"};

constexpr PullDownLayout kWaysMenu{.left = 1, .top = 2, .right = 8, .bottom = 5, .texts = kWays,
                                 .hotLetters = "wr", .initial = 1, .stateName = "Ways menu"};
constexpr PullDownLayout kConfigurationMenu{.left = 12, .top = 2, .right = 23, .bottom = 5,
                                          .texts = kConfiguration, .hotLetters = "sd",
                                          .initial = 0, .stateName = "Configuration menu"};
constexpr PullDownLayout kDriverMenu{.left = 28, .top = 2, .right = 37, .bottom = 6,
                                   .texts = kDriver, .hotLetters = "wmt", .initial = 0,
                                   .stateName = "Driver menu"};
constexpr PullDownLayout kGeometryMenu{.left = 42, .top = 2, .right = 50, .bottom = 4,
                                     .texts = kGeometry, .hotLetters = "e", .initial = 0,
                                     .stateName = "Geometry menu"};
constexpr PullDownLayout kGraphMenu{.left = 56, .top = 2, .right = 66, .bottom = 9,
                                  .texts = kGraph, .hotLetters = "dcspoa", .initial = 0,
                                  .stateName = "Graph menu"};
constexpr PullDownLayout kBoundaryMenu{.left = 70, .top = 2, .right = 79, .bottom = 5,
                                     .texts = kBoundary, .hotLetters = "cl", .initial = 1,
                                     .stateName = "Boundary menu"};

}  // namespace

Menu PullDown(Machine& machine, const DisplayInfo& display, const PullDownLayout& pullDown) {
    std::array<MenuItem, kMenuMaxItems> items{};
    const std::size_t count = std::min(pullDown.texts.size(), items.size());
    for (std::size_t k = 0; k < count; ++k) {
        items[k] = {.text = pullDown.texts[k], .column = 1, .row = static_cast<int>(k) + 1};
    }
    Menu menu = CreateMenu(machine, display, std::span(items).first(count), pullDown.initial,
                           PullDownDef(pullDown));
    menu.stateName = pullDown.stateName;
    return menu;
}

Menu& PullDownOnce(Menu& kept, Machine& machine, const DisplayInfo& display,
                   const PullDownLayout& pullDown) {
    if (kept.window == kNoWindow) kept = PullDown(machine, display, pullDown);
    return kept;
}

MenuTree ShowTitleScreen(Machine& machine, const DisplayInfo& display) {
    WindowLayer& w = machine.Windows();
    SetBlink(machine, display, false);
    w.Use(kRootWindow);
    w.SetBackColour(kBlue);
    w.Clear();
    ShowTitleLine(machine);
    MenuTree t;
    t.statusLine = ShowStatusLine(machine);
    t.barMenu = CreateMenu(machine, display, kBarItems, 0, kBarDef);
    t.barMenu.stateName = "menu bar";
    t.waysMenu = PullDown(machine, display, kWaysMenu);
    t.configurationMenu = PullDown(machine, display, kConfigurationMenu);
    t.driverMenu = PullDown(machine, display, kDriverMenu);
    t.geometryMenu = PullDown(machine, display, kGeometryMenu);
    t.graphMenu = PullDown(machine, display, kGraphMenu);
    t.boundaryMenu = PullDown(machine, display, kBoundaryMenu);
    return t;
}

void ShowStatusName(Machine& machine, const MenuTree& menus, std::string_view name) {
    WindowLayer& w = machine.Windows();
    const WindowHandle used = w.UsedWindow();
    w.Use(menus.statusLine);
    w.WriteCells(kMiddleFirst, 1, StatusMiddle(name));
    if (used != kNoWindow && w.IsShown(used)) w.Use(used);
}

}  // namespace orvane
