#pragma once

// The design as built, for an export: each way and the sum at the listener
// as built (FRD), the amplifier's load and each real driver's impedance
// (ZMA), and what the amplifier's load comes to for the summary.

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "export/curve_files.h"
#include "model/design.h"
#include "network/design_loads.h"
#include "network/epdr.h"
#include "network/parts_list.h"

namespace orvane::exporting {

struct AsBuiltExport {
    std::vector<OutputFile> files;
    network::LoadSummary load;
};

// The files of `list` (the rounded parts) into `loads` at `grid`: as-built-
// woofer.frd (-midrange, -tweeter), as-built-sum.frd, impedance.zma and
// impedance-woofer.zma (-midrange, -tweeter) for each driver of the design
// with more than its nominal resistance. Or why not: a section without a
// network, or a value that is not finite.
std::variant<AsBuiltExport, std::string> AsBuiltFiles(const Design& design,
                                                      const network::PartsList& list,
                                                      const network::DesignLoads& loads,
                                                      std::span<const double> grid);

}  // namespace orvane::exporting
