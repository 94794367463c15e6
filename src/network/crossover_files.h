#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/design_sections.h"
#include "network/parts_list.h"
#include "network/spice_netlist.h"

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

// A file of the crossover: its name in the output folder and its text.
struct CrossoverFile {
    std::string name;
    std::string text;
};

// The parts list (PartsText) as parts.txt and the netlist of the exact
// network (SpiceNetlist) as crossover.cir, in that order; with the drivers'
// loads, the netlist holds their circuits, compensation and the losses.
std::vector<CrossoverFile> CrossoverFiles(const PartsList& list, const NetlistLoads& real = {});

// The same for a design's sections: the impedances read from `ohms`
// ("OHMS[,OHMS,OHMS]"), the E12 parts list at them; with the design, its
// drivers' electrical data, compensation and losses too. Or why they cannot
// be.
std::variant<std::vector<CrossoverFile>, std::string> CrossoverFilesAt(
    std::string_view ohms, const std::vector<DesignSection>& sections,
    const Design* design = nullptr);

}  // namespace orvane::network
