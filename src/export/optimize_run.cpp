#include "export/optimize_run.h"

#include <cstdio>

#include "designfile/design_file.h"
#include "designfile/fingerprint.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_text.h"
#include "network/spice_netlist.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

namespace orvane::exporting {

namespace {

constexpr std::string_view kKindNames[] = {"inductor", "capacitor", "resistor"};

std::string_view KindName(network::Part p) { return kKindNames[static_cast<int>(p)]; }
std::string_view PlacementName(network::Placement p) {
    return p == network::Placement::kSeries ? "series" : "shunt";
}

// A way as the design file names it: its driver's table.
std::string WayName(network::Driver d) {
    constexpr std::string_view kNames[] = {"woofer", "midrange", "tweeter"};
    return std::string(kNames[static_cast<int>(d)]);
}

std::optional<network::PreferredSeries> SeriesNamed(std::string_view name) {
    for (auto s : {network::PreferredSeries::kE6, network::PreferredSeries::kE12,
                   network::PreferredSeries::kE24}) {
        if (network::SeriesName(s) == name) return s;
    }
    return std::nullopt;
}

std::string Exact(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The stored parts as the search's start, locks and series, when they are
// the parts of these ways one for one; nothing otherwise.
struct StoredStart {
    optimize::PartValues values;
    std::vector<bool> locked;
    network::PreferredSeries series = network::PreferredSeries::kE12;
};

std::optional<StoredStart> StartOf(const designfile::StoredNetwork& stored,
                                   const network::PartsList& list,
                                   const optimize::NetworkTarget& target) {
    StoredStart start;
    std::size_t k = 0;
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const std::string way = WayName(list.sections[w].section.driver);
        for (const network::LadderElement& e : target.ways[w].elements) {
            if (k >= stored.parts.size()) return std::nullopt;
            const designfile::StoredPart& p = stored.parts[k++];
            if (p.way != way || p.kind != KindName(e.part) || p.placement != PlacementName(e.placement)) {
                return std::nullopt;
            }
            start.values.push_back(p.value);
            start.locked.push_back(p.locked);
            if (const auto s = SeriesNamed(p.series)) start.series = *s;
        }
    }
    if (k != stored.parts.size()) return std::nullopt;
    return start;
}

designfile::StoredNetwork StoredOf(const network::PartsList& list,
                                   const optimize::NetworkTarget& target,
                                   const optimize::PartValues& values,
                                   const std::vector<bool>& locked,
                                   network::PreferredSeries series) {
    designfile::StoredNetwork stored;
    stored.inputs = CrossoverInputsPrint(list);
    std::size_t k = 0;
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const std::string way = WayName(list.sections[w].section.driver);
        for (const network::LadderElement& e : target.ways[w].elements) {
            stored.parts.push_back({way, std::string(KindName(e.part)),
                                    std::string(PlacementName(e.placement)), values[k],
                                    std::string(network::SeriesName(series)),
                                    k < locked.size() && locked[k]});
            ++k;
        }
    }
    return stored;
}

// The stored values of each section's elements in the list's order, when
// they are these sections' elements one for one.
std::optional<std::vector<std::vector<double>>> StoredValues(const network::PartsList& list,
                                                             const designfile::StoredNetwork& stored) {
    std::vector<std::vector<double>> values;
    std::size_t k = 0;
    for (const network::SectionParts& s : list.sections) {
        if (!s.exact.realisable) return std::nullopt;
        const std::string way = WayName(s.section.driver);
        values.emplace_back();
        for (const network::LadderElement& e : network::AllElements(s.exact)) {
            if (k >= stored.parts.size()) return std::nullopt;
            const designfile::StoredPart& p = stored.parts[k++];
            if (p.way != way || p.kind != KindName(e.part) || p.placement != PlacementName(e.placement)) {
                return std::nullopt;
            }
            values.back().push_back(p.value);
        }
    }
    if (k != stored.parts.size()) return std::nullopt;
    return values;
}

}  // namespace

StoredFit TakeStoredParts(network::PartsList& list,
                          const std::optional<designfile::StoredNetwork>& stored) {
    if (!stored) return StoredFit::kNone;
    const auto values = StoredValues(list, *stored);
    if (!values || stored->inputs != CrossoverInputsPrint(list)) return StoredFit::kStale;
    std::vector<double> flat;
    for (const std::vector<double>& v : *values) flat.insert(flat.end(), v.begin(), v.end());
    ApplyPartValues(list, flat);
    std::size_t k = 0;
    for (network::SectionParts& s : list.sections) {
        for (network::PartLine& part : s.parts) part.locked = stored->parts[k++].locked;
    }
    return StoredFit::kTaken;
}

designfile::StoredNetwork StoredPartsOf(const network::PartsList& list) {
    designfile::StoredNetwork stored;
    stored.inputs = CrossoverInputsPrint(list);
    for (const network::SectionParts& s : list.sections) {
        const std::string way = WayName(s.section.driver);
        for (const network::PartLine& part : s.parts) {
            stored.parts.push_back({way, std::string(KindName(part.exact.part)),
                                    std::string(PlacementName(part.exact.placement)), part.rounded,
                                    std::string(network::SeriesName(list.series)), part.locked});
        }
    }
    return stored;
}

void ApplyPartValues(network::PartsList& list, const std::vector<double>& values) {
    std::size_t at = 0;
    for (network::SectionParts& s : list.sections) {
        const std::size_t ladder = s.rounded.ladder.size();
        const std::size_t count = ladder + s.rounded.pad.size();
        for (std::size_t k = 0; k < count; ++k) {
            const double v = values[at++];
            (k < ladder ? s.rounded.ladder[k] : s.rounded.pad[k - ladder]).value = v;
            s.parts[k].rounded = v;
        }
        const network::Departure d = network::LargestDeparture(s.section.function, s.rounded);
        s.departureDb = d.db;
        s.departureHz = d.hz;
    }
}

std::string CrossoverInputsPrint(const network::PartsList& list) {
    std::string text;
    for (const network::SectionParts& s : list.sections) {
        text += std::string(network::DriverName(s.section.driver)) + " " +
                Exact(s.section.function.gain) + " " + Exact(s.exact.load);
        for (const network::PoleFactor& f : s.section.function.factors) {
            text += " [" + Exact(f.cornerHz) + (f.highPass ? " hp" : " lp");
            for (std::size_t i = 0; i <= f.degree && i < f.coefficients.size(); ++i) {
                text += " " + Exact(f.coefficients[i]);
            }
            text += "]";
        }
        text += "\n";
    }
    return designfile::Fingerprint(text);
}

std::vector<network::CrossoverFile> OptimizedCrossoverFiles(const Design& design,
                                                            const network::DriverLoads& nominal,
                                                            const designfile::StoredNetwork& parts) {
    network::PartsList list = network::MakePartsList(network::DesignSections(design), nominal);
    TakeStoredParts(list, parts);
    const network::DesignLoads real = network::LoadsOf(design, nominal);
    const network::Losses losses = network::LossesOf(design.losses);
    network::AddCompensationParts(list, real);
    network::AddAsBuiltDepartures(list, real, losses);
    return {{network::kPartsFileName, network::PartsText(list)},
            {network::kNetlistFileName,
             network::SpiceNetlist(list, network::NetlistValues::kRounded, {&real, losses, true})}};
}

std::variant<optimize::OptimizeSettings, std::string> OptimizeSettingsOfDesign(
    const Design& design, const std::filesystem::path& designFile) {
    const std::filesystem::path target =
        design.optimize.targetFile.empty()
            ? std::filesystem::path()
            : designfile::NamedFilePath(designFile, design.optimize.targetFile);
    return optimize::OptimizeSettingsOf(design.optimize, target);
}

std::variant<OptimizedParts, std::string> OptimizeDesign(
    const Design& design, const network::DriverLoads& nominal,
    const network::MeasuredImpedances& measured,
    const std::optional<designfile::StoredNetwork>& stored,
    const optimize::OptimizeSettings& optimizeSettings, std::uint64_t seed,
    const OptimizeRunOptions& options) {
    const network::PartsList list =
        network::MakePartsList(network::DesignSections(design), nominal, options.series);
    if (list.sections.empty()) return std::string("the design has no crossover sections to optimize");
    for (const network::SectionParts& s : list.sections) {
        if (!s.exact.realisable) {
            return std::string(network::DriverName(s.section.driver)) + ": " + s.exact.reason;
        }
    }
    const network::DesignLoads loads = network::LoadsOf(design, nominal, measured);
    const optimize::NetworkTarget target = optimize::TargetOf(design, list, loads, optimizeSettings.error);
    OptimizedParts out;
    out.notes = optimizeSettings.notes;
    optimize::PartValues start = optimize::StartValues(target);
    optimize::SearchSettings settings = optimizeSettings.search;
    settings.seed = seed;
    settings.series = list.series;
    if (stored) {
        const auto from = StartOf(*stored, list, target);
        if (stored->inputs != CrossoverInputsPrint(list) || !from) {
            out.notes.push_back(
                "the stored parts were made for another crossover: starting from the synthesised parts");
        } else {
            start = from->values;
            settings.locked = from->locked;
            settings.series = from->series;
        }
    }
    const auto searched = optimize::SearchParts(target, start, settings, options.progress);
    if (const auto* refusal = std::get_if<std::string>(&searched)) return *refusal;
    const optimize::SearchResult& r = std::get<optimize::SearchResult>(searched);
    out.figures = {r.errorBeforeDb, r.errorAfterDb, r.roundedErrorDb, r.evaluations, r.seconds};
    out.stored = StoredOf(list, target, r.rounded, settings.locked, settings.series);
    return out;
}

}  // namespace orvane::exporting
