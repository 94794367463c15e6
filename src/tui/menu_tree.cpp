#include "tui/menu_tree.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace orvane {

namespace {

constexpr std::uint8_t kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7,
                       kYellow = 14, kWhite = 15;

// The title line's two credit texts, beside the product name.
constexpr std::string_view kCreditLeft = "Two- and Three-Way Speaker Design";
constexpr std::string_view kProductName = "Orvane";
constexpr std::string_view kCreditRight = "Crossover Simulator";

WindowHandle OpenLine(Machine& machine, int row, std::uint8_t text, std::uint8_t back) {
    WindowDesc d;
    d.left = 0;
    d.top = row;
    d.right = kScreenColumns - 1;
    d.bottom = row;
    d.textColour = text;
    d.backColour = back;
    d.cursorOn = false;
    d.lineWrap = false;
    d.hidden = false;
    d.framed = false;
    return machine.Windows().Open(d);
}

void ShowTitleLine(Machine& machine) {
    WindowLayer& w = machine.Windows();
    w.Use(OpenLine(machine, 0, kBlack, kLightGrey));
    w.WriteCells(1, 1, kCreditLeft);
    w.WriteCells(36, 1, kProductName);
    w.WriteCells(61, 1, kCreditRight);
}

// The status line's texts, and the cells between them a name may use.
constexpr std::string_view kExitText = "   ESC to Exit";
constexpr std::string_view kVersionText = "Version 1.00";
constexpr int kVersionColumn = 65;
constexpr int kNameFirst = 18;
constexpr int kNameLast = 62;

WindowHandle ShowStatusLine(Machine& machine) {
    WindowLayer& w = machine.Windows();
    const WindowHandle line = OpenLine(machine, kScreenRows - 1, kLightGrey, kRed);
    w.Use(line);
    w.WriteCells(1, 1, kExitText);
    w.WriteCells(kVersionColumn, 1, kVersionText);
    return line;
}

MenuItem Item(const char* text, int column, int row) {
    MenuItem item;
    std::strncpy(item.text, text, kMenuTextWidth);
    item.column = static_cast<std::int16_t>(column);
    item.row = static_cast<std::int16_t>(row);
    return item;
}

MenuDef BarDef() {
    MenuDef d;
    d.left = 0;
    d.top = 1;
    d.right = 79;
    d.bottom = 1;
    d.textColour = kLightGrey;
    d.backColour = kRed;
    d.framed = false;
    d.pullDown = false;
    d.enabled = 0x3F;
    std::strcpy(d.hotLetters, "wcdegb");
    return d;
}

// Every pull-down: white on cyan in a yellow double frame, hidden, all items
// enabled.
MenuDef PullDownDef(int left, int top, int right, int bottom, const char* hotLetters) {
    MenuDef d;
    d.left = static_cast<std::int16_t>(left);
    d.top = static_cast<std::int16_t>(top);
    d.right = static_cast<std::int16_t>(right);
    d.bottom = static_cast<std::int16_t>(bottom);
    d.textColour = kWhite;
    d.backColour = kCyan;
    d.framed = true;
    d.frameChars = kDoubleFrame;
    d.frameTextColour = kYellow;
    d.frameBackColour = kCyan;
    d.pullDown = true;
    const std::size_t n = std::strlen(hotLetters);
    d.enabled = (1u << n) - 1;
    std::strncpy(d.hotLetters, hotLetters, kMenuMaxItems);
    return d;
}

// Pull-down items stand at column 1, item k on row k + 1.
template <std::size_t N>
Menu PullDown(Machine& machine, const DisplayInfo& display, const char* const (&texts)[N],
              int initial, const MenuDef& def, std::string_view stateName) {
    std::array<MenuItem, N> items;
    for (std::size_t k = 0; k < N; ++k) items[k] = Item(texts[k], 1, static_cast<int>(k) + 1);
    Menu menu = CreateMenu(machine, display, items, initial, def);
    menu.stateName = stateName;
    return menu;
}

}  // namespace

MenuTree ShowTitleScreen(Machine& machine, const DisplayInfo& display) {
    WindowLayer& w = machine.Windows();
    SetBlink(machine, display, false);
    w.Use(kRootWindow);
    w.SetBackColour(kBlue);
    w.Clear();
    ShowTitleLine(machine);
    MenuTree t;
    t.statusLine = ShowStatusLine(machine);
    const std::array<MenuItem, 6> barItems = {
        Item("Ways", 3, 1),       Item("Configuration", 13, 1), Item("Driver", 31, 1),
        Item("gEeometry", 44, 1), Item("Graph", 60, 1),         Item("Boundary", 70, 1)};
    t.barMenu = CreateMenu(machine, display, barItems, 0, BarDef());
    t.barMenu.stateName = "menu bar";

    static constexpr const char* kWays[] = {"tWo", "thRee"};
    static constexpr const char* kConfiguration[] = {"Standard", "D'Appolito"};
    static constexpr const char* kDriver[] = {"Woofer", "Midrange", "Tweeter"};
    static constexpr const char* kGeometry[] = {"Edit"};
    static constexpr const char* kGraph[] = {"Drivers", "Crossover", "Sum",
                                             "Phase",   "pOlar",     "off Axis"};
    static constexpr const char* kBoundary[] = {"Circular", "Linear"};
    t.waysMenu = PullDown(machine, display, kWays, 1, PullDownDef(1, 2, 8, 5, "wr"), "Ways menu");
    t.configurationMenu = PullDown(machine, display, kConfiguration, 0,
                                   PullDownDef(12, 2, 23, 5, "sd"), "Configuration menu");
    t.driverMenu =
        PullDown(machine, display, kDriver, 0, PullDownDef(28, 2, 37, 6, "wmt"), "Driver menu");
    t.geometryMenu =
        PullDown(machine, display, kGeometry, 0, PullDownDef(42, 2, 50, 4, "e"), "Geometry menu");
    t.graphMenu =
        PullDown(machine, display, kGraph, 0, PullDownDef(56, 2, 66, 9, "dcspoa"), "Graph menu");
    t.boundaryMenu = PullDown(machine, display, kBoundary, 1, PullDownDef(70, 2, 79, 5, "cl"),
                              "Boundary menu");
    return t;
}

void ShowStatusName(Machine& machine, const MenuTree& menus, std::string_view name) {
    WindowLayer& w = machine.Windows();
    constexpr std::size_t kRoom = kNameLast - kNameFirst + 1;
    std::string shown(name);
    if (shown.size() > kRoom) shown = "..." + shown.substr(shown.size() - (kRoom - 3));
    std::string cells(kRoom, ' ');
    cells.replace((kRoom - shown.size()) / 2, shown.size(), shown);
    const WindowHandle used = w.UsedWindow();
    w.Use(menus.statusLine);
    w.WriteCells(kNameFirst, 1, cells);
    if (used != kNoWindow && w.IsShown(used)) w.Use(used);
}

}  // namespace orvane
