#include "export/tolerance_export.h"

#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"

namespace orvane::exporting {

namespace {

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string FrdOf(const tolerance::ToleranceSummary& s, std::span<const double> levels,
                  const std::string& what) {
    std::string text = "* Orvane tolerance " + what + " percentile of " +
                       std::to_string(s.builds) + " builds (seed " + std::to_string(s.seed) +
                       ")\n* " + std::to_string(s.frequencies.size()) +
                       " points\n* frequency (Hz)  magnitude (dB); no phase: a percentile of "
                       "levels has none\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += ExactNumber(s.frequencies[i]) + " " + ExactNumber(levels[i]) + "\n";
    }
    return text;
}

}  // namespace

std::variant<tolerance::BuildModel, std::string> ToleranceModel(
    const Design& design, const ToleranceRequest& request, const network::DriverLoads& nominal,
    std::span<const double> grid) {
    tolerance::ToleranceSettings settings = tolerance::SettingsOf(design.tolerance);
    if (request.builds) settings.builds = *request.builds;
    if (request.seed) settings.seed = *request.seed;
    network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    for (const network::SectionParts& s : list.sections) {
        if (!s.exact.realisable) {
            return "the " + std::string(s.section.name) + " section has no network: " + s.exact.reason;
        }
    }
    const network::DesignLoads loads = network::LoadsOf(design, nominal);
    // The compensation's parts get their names in the list.
    network::AddCompensationParts(list, loads);
    return tolerance::MakeBuildModel(design, list, loads, grid, settings);
}

std::variant<tolerance::ToleranceSummary, std::string> RunTolerance(
    const Design& design, const ToleranceRequest& request, const network::DriverLoads& nominal,
    std::span<const double> grid) {
    const auto made = ToleranceModel(design, request, nominal, grid);
    if (const auto* refusal = std::get_if<std::string>(&made)) return *refusal;
    const tolerance::BuildModel& model = std::get<tolerance::BuildModel>(made);
    const tolerance::ToleranceSettings& settings = model.settings;
    tolerance::BuildRecords records =
        tolerance::EmptyRecords(model, static_cast<std::size_t>(settings.builds));
    tolerance::RunBuilds(model, records, records.levels.size(), tolerance::MachineThreads());
    tolerance::SummaryOutcome outcome = tolerance::Summarise(model, records);
    if (!outcome.summary) return outcome.error;
    return std::move(*outcome.summary);
}

std::vector<OutputFile> ToleranceFiles(const tolerance::ToleranceSummary& s) {
    return {{"tolerance-p5.frd", FrdOf(s, s.p5, "5th")},
            {"tolerance-p50.frd", FrdOf(s, s.p50, "50th")},
            {"tolerance-p95.frd", FrdOf(s, s.p95, "95th")}};
}

std::string ToleranceJson(const tolerance::ToleranceSummary& s) {
    std::string json = "{\"builds\":" + std::to_string(s.builds) +
                       ",\"seed\":" + std::to_string(s.seed) +
                       ",\"window_db\":" + ExactNumber(s.windowDb) +
                       ",\"share_within\":" + ExactNumber(s.shareWithin) + ",\"pair_difference_db\":" +
                       (s.pairDifferenceDb ? ExactNumber(*s.pairDifferenceDb) : "null") +
                       ",\"causes\":[";
    for (std::size_t i = 0; i < s.causes.size(); ++i) {
        if (i > 0) json += ',';
        json += "{\"name\":" + JsonText(s.causes[i].name) +
                ",\"share\":" + ExactNumber(s.causes[i].share) + "}";
    }
    return json + "]}";
}

}  // namespace orvane::exporting
