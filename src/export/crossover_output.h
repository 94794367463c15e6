#pragma once

// The crossover's parts list and netlist written into an output folder: the
// one way both programs write them.

#include <string>
#include <variant>
#include <vector>

#include "files/output_folder.h"
#include "network/design_sections.h"

namespace orvane::exporting {

// Why the crossover files were not all written: the impedances were refused
// or a file holds a number that is not finite (the text says why; neither
// file is then written), or a file could not be written.
using CrossoverRefusal = std::string;
using CrossoverOutcome = std::variant<std::monostate, CrossoverRefusal, files::WriteFailure>;

// The parts list and netlist of `sections` at the impedances OHMS[,OHMS,OHMS],
// each written into `folder`; the first failure ends it.
CrossoverOutcome WriteCrossoverFiles(const std::string& ohms,
                                     const std::vector<network::DesignSection>& sections,
                                     const files::OutputFolder& folder);

}  // namespace orvane::exporting
