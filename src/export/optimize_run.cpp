#include "export/optimize_run.h"

#include <cstdio>

#include "designfile/design_file.h"
#include "designfile/fingerprint.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "network/parts_text.h"
#include "network/spice_netlist.h"
#include "optimize/free_variables.h"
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

// One way's stored parts, when they are its section's reactive elements
// one for one, then a pad (a series and a shunt resistor) or none: the
// synthesis's pad may have been left out, or free levels may have added
// one.
struct StoredWay {
    std::vector<double> values;
    std::vector<bool> locked;
    bool hasPad = false;
};

bool IsPadResistor(const designfile::StoredPart& p, network::Placement placement) {
    return p.kind == KindName(network::Part::kResistor) && p.placement == PlacementName(placement);
}

std::optional<StoredWay> StoredWayOf(const designfile::StoredNetwork& stored, std::size_t& k,
                                     const network::SectionParts& section) {
    const std::string way = WayName(section.section.driver);
    StoredWay out;
    auto take = [&](const designfile::StoredPart& p) {
        out.values.push_back(p.value);
        out.locked.push_back(p.locked);
        ++k;
    };
    for (const network::LadderElement& e : section.exact.ladder) {
        if (k >= stored.parts.size()) return std::nullopt;
        const designfile::StoredPart& p = stored.parts[k];
        if (p.way != way || p.kind != KindName(e.part) || p.placement != PlacementName(e.placement)) {
            return std::nullopt;
        }
        take(p);
    }
    if (k + 1 < stored.parts.size() && stored.parts[k].way == way &&
        IsPadResistor(stored.parts[k], network::Placement::kSeries) &&
        stored.parts[k + 1].way == way && IsPadResistor(stored.parts[k + 1], network::Placement::kShunt)) {
        take(stored.parts[k]);  // the series resistor
        take(stored.parts[k]);  // and the shunt one after it
        out.hasPad = true;
    }
    return out;
}

// Each section's stored parts, when every way's fit (StoredWayOf) and no
// part is left over.
std::optional<std::vector<StoredWay>> StoredWays(const network::PartsList& list,
                                                 const designfile::StoredNetwork& stored) {
    std::vector<StoredWay> ways;
    std::size_t k = 0;
    for (const network::SectionParts& s : list.sections) {
        if (!s.exact.realisable) return std::nullopt;
        auto way = StoredWayOf(stored, k, s);
        if (!way) return std::nullopt;
        ways.push_back(std::move(*way));
    }
    if (k != stored.parts.size()) return std::nullopt;
    return ways;
}

// The stored parts as the search's start, locks and series; a way whose
// target has a pad and whose stored parts have none starts with it left
// out (0 ohm in series, the shunt open). Or why they cannot be the start.
struct StoredStart {
    optimize::PartValues values;
    std::vector<bool> locked;
    network::PreferredSeries series = network::PreferredSeries::kE12;
};

std::variant<StoredStart, std::string> StartOf(const designfile::StoredNetwork& stored,
                                               const network::PartsList& list,
                                               const optimize::NetworkTarget& target) {
    const auto ways = StoredWays(list, stored);
    if (!ways || stored.inputs != CrossoverInputsPrint(list)) {
        return std::string(
            "the stored parts were made for another crossover: starting from the synthesised parts");
    }
    StoredStart start;
    for (std::size_t w = 0; w < target.ways.size(); ++w) {
        const StoredWay& way = (*ways)[w];
        const optimize::WayTarget& t = target.ways[w];
        const bool targetHasPad = t.elements.size() > t.reactive;
        if (way.hasPad && !targetHasPad) {
            return std::string(
                "the stored parts hold a pad that only free levels keep (optimize.free_levels): "
                "starting from the synthesised parts");
        }
        start.values.insert(start.values.end(), way.values.begin(), way.values.end());
        start.locked.insert(start.locked.end(), way.locked.begin(), way.locked.end());
        if (targetHasPad && !way.hasPad) {
            start.values.insert(start.values.end(), {0.0, INFINITY});
            start.locked.insert(start.locked.end(), {false, false});
        }
    }
    for (const designfile::StoredPart& p : stored.parts) {
        if (const auto s = SeriesNamed(p.series)) start.series = *s;
    }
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
            if (optimize::PartPresent(values[k])) {  // not a pad left out
                stored.parts.push_back({way, std::string(KindName(e.part)),
                                        std::string(PlacementName(e.placement)), values[k],
                                        std::string(network::SeriesName(series)),
                                        k < locked.size() && locked[k]});
            }
            ++k;
        }
    }
    return stored;
}

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A section's corners, each moved by the factor its slide found.
struct Corners {
    double lowPassHz = 0.0;
    double highPassHz = 0.0;
};
Corners CornersFound(const network::SectionParts& s, const optimize::WayFound& found) {
    Corners c;
    for (const network::PoleFactor& f : s.section.function.factors) {
        double& corner = f.highPass ? c.highPassHz : c.lowPassHz;
        if (corner == 0.0) corner = f.cornerHz * found.frequencyFactor;
    }
    return c;
}

// "levels woofer 0.00 dB, tweeter -4.26 dB; crossovers slid: tweeter
// 2875 Hz": the levels when they were free, the slid sections' corners
// when the crossovers were.
std::string WaysWords(const network::PartsList& list, const std::vector<optimize::WayFound>& ways,
                      bool levels, bool crossovers) {
    std::string words;
    if (levels) {
        words = "levels";
        for (std::size_t w = 0; w < ways.size(); ++w) {
            words += w == 0 ? " " : ", ";
            words += WayName(list.sections[w].section.driver);
            words += " " + Fixed(ways[w].levelDb, 2) + " dB";
        }
    }
    if (!crossovers) return words;
    if (!words.empty()) words += "; ";
    words += "crossovers slid:";
    bool any = false;
    for (std::size_t w = 0; w < ways.size(); ++w) {
        if (!ways[w].slid) continue;
        const Corners c = CornersFound(list.sections[w], ways[w]);
        words += any ? ", " : " ";
        words += WayName(list.sections[w].section.driver);
        for (double hz : {c.highPassHz, c.lowPassHz}) {
            if (hz > 0.0) words += " " + Fixed(hz, 0) + " Hz";
        }
        any = true;
    }
    if (!any) words += " none (a section slides where it has a locked part)";
    return words;
}

// [{"way":"woofer","level_db":..,"slid":..,"low_pass_hz":..}, ...]
std::string WaysJson(const network::PartsList& list, const std::vector<optimize::WayFound>& ways) {
    std::string json = "[";
    for (std::size_t w = 0; w < ways.size(); ++w) {
        const Corners c = CornersFound(list.sections[w], ways[w]);
        if (w > 0) json += ",";
        json += "{\"way\":\"" + WayName(list.sections[w].section.driver) + "\",\"level_db\":";
        json += Exact(ways[w].levelDb);
        json += ",\"slid\":";
        json += ways[w].slid ? "true" : "false";
        if (c.lowPassHz > 0.0) json += ",\"low_pass_hz\":" + Exact(c.lowPassHz);
        if (c.highPassHz > 0.0) json += ",\"high_pass_hz\":" + Exact(c.highPassHz);
        json += "}";
    }
    return json + "]";
}

}  // namespace

StoredFit TakeStoredParts(network::PartsList& list,
                          const std::optional<designfile::StoredNetwork>& stored) {
    if (!stored) return StoredFit::kNone;
    const auto ways = StoredWays(list, *stored);
    if (!ways || stored->inputs != CrossoverInputsPrint(list)) return StoredFit::kStale;
    std::vector<std::vector<double>> values;
    for (const StoredWay& way : *ways) values.push_back(way.values);
    ApplyWayValues(list, values);
    for (std::size_t w = 0; w < list.sections.size(); ++w) {
        std::vector<network::PartLine>& parts = list.sections[w].parts;
        for (std::size_t k = 0; k < parts.size(); ++k) parts[k].locked = (*ways)[w].locked[k];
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
    std::vector<std::vector<double>> ways;
    std::size_t at = 0;
    for (const network::SectionParts& s : list.sections) {
        const std::size_t count = s.rounded.ladder.size() + s.rounded.pad.size();
        ways.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(at),
                          values.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    }
    ApplyWayValues(list, ways);
}

namespace {

// A pad the optimizer added to a section synthesised without one: its
// parts have no synthesised value, so the exact column shows theirs too.
void AddPad(network::SectionParts& s, double seriesOhm, double shuntOhm) {
    s.rounded.pad = {{network::Part::kResistor, network::Placement::kSeries, seriesOhm},
                     {network::Part::kResistor, network::Placement::kShunt, shuntOhm}};
    for (const network::LadderElement& e : s.rounded.pad) s.parts.push_back({"", e, e.value});
}

// The synthesis's pad left out by the optimizer (its level negligible).
void LeaveOutPad(network::SectionParts& s) {
    s.rounded.pad.clear();
    s.parts.resize(s.rounded.ladder.size());
}

// The parts numbered by kind across the crossover (L1, C3, R2), as the
// parts list numbers them: again once a pad was added or left out.
void NumberParts(network::PartsList& list) {
    constexpr char kLetters[] = {'L', 'C', 'R'};
    int counts[3] = {};
    for (network::SectionParts& s : list.sections) {
        for (network::PartLine& line : s.parts) {
            const auto kind = static_cast<std::size_t>(line.exact.part);
            line.name = std::string(1, kLetters[kind]);
            line.name += std::to_string(++counts[kind]);
        }
    }
}

}  // namespace

void ApplyWayValues(network::PartsList& list, const std::vector<std::vector<double>>& values) {
    bool padsChanged = false;
    for (std::size_t w = 0; w < list.sections.size(); ++w) {
        network::SectionParts& s = list.sections[w];
        const std::vector<double>& v = values[w];
        const std::size_t ladder = s.rounded.ladder.size();
        if (s.rounded.pad.empty() && v.size() == ladder + 2) {
            AddPad(s, v[ladder], v[ladder + 1]);
            padsChanged = true;
        } else if (!s.rounded.pad.empty() && v.size() == ladder) {
            LeaveOutPad(s);
            padsChanged = true;
        }
        for (std::size_t k = 0; k < v.size(); ++k) {
            (k < ladder ? s.rounded.ladder[k] : s.rounded.pad[k - ladder]).value = v[k];
            s.parts[k].rounded = v[k];
        }
        const network::Departure d = network::LargestDeparture(s.section.function, s.rounded);
        s.departureDb = d.db;
        s.departureHz = d.hz;
    }
    if (padsChanged) NumberParts(list);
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
        if (const auto* why = std::get_if<std::string>(&from)) {
            out.notes.push_back(*why);
        } else {
            const StoredStart& taken = std::get<StoredStart>(from);
            start = taken.values;
            settings.locked = taken.locked;
            settings.series = taken.series;
        }
    }
    const auto searched = optimize::SearchParts(target, start, settings, options.progress);
    if (const auto* refusal = std::get_if<std::string>(&searched)) return *refusal;
    const optimize::SearchResult& r = std::get<optimize::SearchResult>(searched);
    out.figures = {r.errorBeforeDb, r.errorAfterDb, r.roundedErrorDb, r.evaluations, r.seconds};
    if (target.freeLevels || settings.freeCrossovers) {
        out.figures.moreWords = WaysWords(list, r.ways, target.freeLevels, settings.freeCrossovers);
        out.figures.moreJson = ",\"ways\":" + WaysJson(list, r.ways);
    }
    if (target.phaseWeight > 0.0) {
        if (!out.figures.moreWords.empty()) out.figures.moreWords += "; ";
        out.figures.moreWords += "phase near the crossovers " + Fixed(r.phaseBeforeDeg, 1) + " -> " +
                                 Fixed(r.phaseRoundedDeg, 1) + " degrees RMS";
        out.figures.moreJson += ",\"phase_before_deg\":" + Exact(r.phaseBeforeDeg) +
                                ",\"phase_rounded_deg\":" + Exact(r.phaseRoundedDeg);
    }
    out.stored = StoredOf(list, target, r.rounded, settings.locked, settings.series);
    return out;
}

}  // namespace orvane::exporting
