#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/design_sections.h"
#include "network/parts_list.h"

namespace orvane::network {

// The driver impedances the parts are worked out at, ohm: a loudspeaker's
// nominal impedance lies well inside, and outside the synthesis's numbers
// would stop being finite. `--parts` and the F4 window both take this range.
inline constexpr double kLowestOhms = 0.1;
inline constexpr double kHighestOhms = 1000.0;
bool OhmsInRange(double ohms);

// What an impedance outside that range is refused with.
inline constexpr const char* kOhmsRange = "a driver impedance must be from 0.1 to 1000 ohm";

// "OHMS[,OHMS,OHMS]" read as numbers, or why it cannot be: one to three
// numbers separated by commas, each from 0.1 to 1000.
std::variant<std::vector<double>, std::string> ParseOhms(std::string_view text);

// The driver impedances a command line gives ("8" or "8,6,4"): one value
// for every driver, or one per section of the design in its order (woofer,
// tweeter for a two-way design; woofer, midrange, tweeter for a three-way
// one). Anything else, or a value outside 0.1 to 1000 ohm, is refused with
// the reason.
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
// network (SpiceNetlist) as crossover.cir, in that order.
std::vector<CrossoverFile> CrossoverFiles(const PartsList& list);

// The same for a design's sections: the impedances read from `ohms`
// ("OHMS[,OHMS,OHMS]"), the E12 parts list at them. Or why they cannot be.
std::variant<std::vector<CrossoverFile>, std::string> CrossoverFilesAt(
    std::string_view ohms, const std::vector<DesignSection>& sections);

}  // namespace orvane::network
