#pragma once

// The drivers' impedance files a design names, read (relative names from
// the design file's folder) into impedances the network is loaded with.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "model/design.h"
#include "network/design_loads.h"

namespace orvane::exporting {

struct ImpedanceFiles {
    network::MeasuredImpedances measured;
    // What is worth saying: a file that does not cover 20 Hz to 20 kHz (and
    // the slopes used outside it), a file without phase, the reader's notes.
    std::vector<std::string> notes;
};

// Every impedance_file of a driver the design has; the first that cannot be
// read refuses, with the key and the reader's reason.
std::variant<ImpedanceFiles, std::string> ReadImpedanceFiles(const std::filesystem::path& designFile,
                                                             const Design& design);

}  // namespace orvane::exporting
