#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace orvane::runs {

// --parts OHMS[,OHMS,OHMS], as both programs take it: the driver impedances
// the parts list and netlist are written at, refused on the command line
// when they are not one to three numbers from 0.1 to 1000.
void AddPartsOption(CLI::App& app, std::optional<std::string>& ohms);

}  // namespace orvane::runs
