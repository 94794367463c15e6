#include "network/crossover_files.h"

#include <charconv>

#include "network/parts_text.h"
#include "network/spice_netlist.h"

namespace orvane::network {

namespace {

constexpr std::size_t kMostOhms = 3;

std::string NotOhms(std::string_view field) {
    std::string text(1, '\'');
    text.append(field);
    text.append("' is not a number of ohms");
    return text;
}

}  // namespace

bool OhmsInRange(double ohms) { return ohms >= kLowestOhms && ohms <= kHighestOhms; }

std::variant<std::vector<double>, std::string> ParseOhms(std::string_view text) {
    std::vector<double> ohms;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        double value = 0.0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
            return NotOhms(field);
        }
        if (!OhmsInRange(value)) return kOhmsRange;
        ohms.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (ohms.size() > kMostOhms) return "at most three impedances: woofer, midrange, tweeter";
    return ohms;
}

std::variant<DriverLoads, std::string> LoadsForSections(std::span<const double> ohms,
                                                        const std::vector<DesignSection>& sections) {
    for (double r : ohms) {
        if (!OhmsInRange(r)) return kOhmsRange;
    }
    if (ohms.size() == 1) return DriverLoads{ohms[0], ohms[0], ohms[0]};
    if (ohms.size() != sections.size()) {
        return "the design has " + std::to_string(sections.size()) +
               " drivers: give one impedance for all or one for each";
    }
    DriverLoads loads{};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        loads[static_cast<std::size_t>(sections[i].driver)] = ohms[i];
    }
    return loads;
}

std::vector<CrossoverFile> CrossoverFiles(const PartsList& list) {
    return {{kPartsFileName, PartsText(list)}, {kNetlistFileName, SpiceNetlist(list)}};
}

std::variant<std::vector<CrossoverFile>, std::string> CrossoverFilesAt(
    std::string_view ohms, const std::vector<DesignSection>& sections) {
    const auto parsed = ParseOhms(ohms);
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    const auto loads = LoadsForSections(std::get<std::vector<double>>(parsed), sections);
    if (const auto* error = std::get_if<std::string>(&loads)) return *error;
    return CrossoverFiles(MakePartsList(sections, std::get<DriverLoads>(loads)));
}

}  // namespace orvane::network
