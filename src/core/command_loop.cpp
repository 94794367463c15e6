#include "core/command_loop.h"

#include <array>

#include "core/design_commands.h"

#include "core/form_commands.h"
#include "core/graph_menu.h"
#include "core/parts_window.h"
#include "core/tools_window.h"
#include "tui/menu.h"
#include "tui/menu_tree.h"

namespace orvane {

namespace {

int Select(Program& p, Menu& menu) { return MenuSelect(p.machine, p.display, menu); }

// The flag is set before the form opens (the form reads it), and the form
// opens even when the number of ways does not change.
void WaysCommand(Program& p) {
    switch (Select(p, p.menus.waysMenu)) {
        case ways_item::kTwo:
            p.design.threeWay = false;
            OpenTwoWayForm(p);
            DisableItem(p.machine, p.menus.driverMenu, kMidrangeItem);
            break;
        case ways_item::kThree:
            p.design.threeWay = true;
            OpenThreeWayForm(p);
            EnableItem(p.machine, p.menus.driverMenu, kMidrangeItem);
            break;
        default: break;
    }
}

void ConfigurationCommand(Program& p) {
    const int choice = Select(p, p.menus.configurationMenu);
    if (choice >= 0) p.design.dAppolito = choice == configuration_item::kDAppolito;
}

void DriverCommand(Program& p) {
    const int kind = Select(p, p.menus.driverMenu);
    if (kind >= 0) OpenDriverForm(p, kind);
}

void GeometryCommand(Program& p) {
    if (Select(p, p.menus.geometryMenu) == 0) OpenGeometryForm(p);
}

void BoundaryCommand(Program& p) {
    const int choice = Select(p, p.menus.boundaryMenu);
    if (choice >= 0) p.design.circularBoundary = choice == boundary_item::kCircular;
}

// The function keys the menu bar answers besides its items.
constexpr std::uint8_t kScanParts = kScanF1 + 3;  // F4
constexpr std::uint8_t kScanTools = kScanF1 + 4;  // F5
constexpr std::array<std::uint8_t, 4> kBarCommandKeys = {kScanSaveDesign, kScanOpenDesign,
                                                         kScanParts, kScanTools};

// A function key on the bar: true when it was one.
bool BarCommand(Program& p, std::uint8_t scan) {
    switch (scan) {
        case kScanSaveDesign: SaveDesignCommand(p); return true;
        case kScanOpenDesign: OpenDesignCommand(p); return true;
        case kScanParts: OpenPartsWindow(p); return true;
        case kScanTools: OpenToolsWindow(p); return true;
        default: return false;
    }
}

}  // namespace

void CommandLoop(Program& p) {
    for (;;) {
        const MenuAnswer answer =
            MenuSelectOrCommand(p.machine, p.display, p.menus.barMenu, kBarCommandKeys);
        if (BarCommand(p, answer.commandScan)) continue;
        switch (answer.item) {
            case -1:
                if (MayEndRun(p)) return;
                break;
            case bar::kWays: WaysCommand(p); break;
            case bar::kConfiguration: ConfigurationCommand(p); break;
            case bar::kDriver: DriverCommand(p); break;
            case bar::kGeometry: GeometryCommand(p); break;
            case bar::kGraph: RunGraphCommand(p); break;
            case bar::kBoundary: BoundaryCommand(p); break;
            default: break;
        }
    }
}

}  // namespace orvane
