#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/design_sections.h"
#include "network/parts_list.h"

namespace orvane::network {

// "OHMS[,OHMS,OHMS]" read as numbers, or why it cannot be: one to three
// numbers separated by commas, each above 0.
std::variant<std::vector<double>, std::string> ParseOhms(std::string_view text);

// The driver impedances a command line gives ("8" or "8,6,4"): one value
// for every driver, or one per section of the design in its order (woofer,
// tweeter for a two-way design; woofer, midrange, tweeter for a three-way
// one). Anything else, or a value that is not above 0, is refused with the
// reason.
std::variant<DriverLoads, std::string> LoadsForSections(std::span<const double> ohms,
                                                        const std::vector<DesignSection>& sections);

inline constexpr const char* kPartsFileName = "parts.txt";
inline constexpr const char* kNetlistFileName = "crossover.cir";

// Writes the parts list (PartsText) as parts.txt and the netlist of the
// exact network (SpiceNetlist) as crossover.cir into `folder`, which must
// exist. Gives what went wrong, or an empty text when both are written.
std::string WriteCrossoverFiles(const PartsList& list, const std::filesystem::path& folder);

// All of it for a design's sections: the impedances read from `ohms`
// ("OHMS[,OHMS,OHMS]"), the E12 parts list at them, both files written.
// Gives what went wrong, or an empty text.
std::string ExportCrossover(std::string_view ohms, const std::vector<DesignSection>& sections,
                            const std::filesystem::path& folder);

}  // namespace orvane::network
