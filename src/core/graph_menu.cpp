#include "core/graph_menu.h"

#include "tui/menu.h"

namespace orvane {

// Runs the Graph menu until ESC; its items draw nothing yet.
void RunGraphCommand(Program& p) {
    while (MenuSelect(p.machine, p.display, p.menus.graphMenu) >= 0) {
    }
}

}  // namespace orvane
