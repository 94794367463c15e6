#pragma once

// The F4 list a page at a time, and the changes a designer makes in it: the
// cursor keys choose a part, a digit starts typing its value in the number
// field, L locks or frees it. Each change sets the design's stored parts
// (Program::storedParts: every part with the fingerprint of the crossover
// they are made for), which F2 then saves.

#include <optional>
#include <string>

#include "core/main_program.h"
#include "core/parts_pages.h"
#include "network/as_built.h"
#include "network/design_loads.h"
#include "network/parts_list.h"

namespace orvane {

// What changes in the list need: the loads and losses the as-built
// departures are worked out again with, and, when the design keeps stored
// parts made for another crossover, the line that refuses a change (it
// would replace them).
struct PartsEditing {
    network::DesignLoads loads;
    network::Losses losses;
    std::string refusal;
};

// Shows `list` a page at a time: PgDn and PgUp turn the pages, F1 shows the
// help. Without `editing` any other key ends it. With it, the first cursor
// key chooses the first part of the page (the first screen shows none
// chosen); Up and Down go through the parts in the list's order, turning
// the page where they must, Left and Right to the nearest part in the
// other column of the page. A digit then types the chosen part's value, L
// locks or frees it; any other key ends the list.
void BrowsePartsList(Program& p, network::PartsList& list, const PartsEditing* editing);

}  // namespace orvane
