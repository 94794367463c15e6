#pragma once

#include <string_view>

#include "core/main_program.h"
#include "network/parts_list.h"

namespace orvane {

// F4 on the menu bar: asks each driver's nominal impedance and the series
// the parts are rounded to (E12 unless changed), then lists the passive
// network of every crossover section of the current design (exact and
// rounded values, the departure of the rounded parts, the wiring) in the
// work window until a key is pressed, and leaves the work window hidden.
void OpenPartsWindow(Program& p);

// The F4 list of `list` in the work window, under `title`, until a key
// (PgDn and PgUp turn its pages): the Tools window's Optimize shows its
// result this way.
void ShowPartsList(Program& p, const network::PartsList& list, std::string_view title);

}  // namespace orvane
