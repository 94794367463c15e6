#pragma once

#include "core/main_program.h"

namespace orvane {

// The form commands of the menus. Each opens its form in the work window,
// edits the design in place and leaves the work window hidden.
void OpenTwoWayForm(Program& p);
void OpenThreeWayForm(Program& p);
void OpenDriverForm(Program& p, int kind);  // 0 woofer, 1 midrange, 2 tweeter
void OpenGeometryForm(Program& p);

}  // namespace orvane
