#pragma once

// The crossover's parts list and netlist written into an output folder: the
// one way both programs write them.

#include <string>
#include <variant>
#include <vector>

#include "files/output_folder.h"
#include "network/crossover_files.h"
#include "network/design_sections.h"

namespace orvane::exporting {

// Why the crossover files were not all written: the impedances were refused
// or a file holds a number that is not finite (the text says why; neither
// file is then written), or a file could not be written.
using CrossoverRefusal = std::string;
using CrossoverOutcome = std::variant<std::monostate, CrossoverRefusal, files::WriteFailure>;

// The parts list and netlist of `sections` at the impedances OHMS[,OHMS,OHMS],
// each written into `folder`; the first failure ends it.
// With the design, the netlist holds its drivers' circuits, compensation
// and the parts' losses.
CrossoverOutcome WriteCrossoverFiles(const std::string& ohms,
                                     const std::vector<network::DesignSection>& sections,
                                     const files::OutputFolder& folder,
                                     const Design* design = nullptr);

// Crossover files already made (network::CrossoverFiles) written the same
// way: neither when one holds a number that is not finite.
CrossoverOutcome WriteCrossoverTexts(const std::vector<network::CrossoverFile>& texts,
                                     const files::OutputFolder& folder);

}  // namespace orvane::exporting
