#include "core/tools_optimize.h"

#include <cstdio>
#include <string>

#include "core/message_window.h"
#include "core/parts_window.h"
#include "export/optimize_run.h"
#include "network/design_loads.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"
#include "optimize/network_error.h"
#include "optimize/part_search.h"

namespace orvane {

namespace {

std::string Db(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

void OpenOptimize(Program& p) {
    network::PartsList list =
        network::MakePartsList(network::DesignSections(p.design), p.driverImpedances, p.partsSeries);
    if (list.sections.empty()) {
        Tell(p, "The design has no crossover sections to optimize.");
        return;
    }
    for (const network::SectionParts& s : list.sections) {
        if (!s.exact.realisable) {
            Tell(p, "Nothing optimized: " + std::string(network::DriverName(s.section.driver)) + ": " +
                        s.exact.reason);
            return;
        }
    }
    const network::DesignLoads loads = network::LoadsOf(p.design, p.driverImpedances);
    const optimize::NetworkTarget target = optimize::TargetOf(p.design, list, loads, {});
    optimize::SearchSettings settings;
    settings.series = p.partsSeries;
    const auto searched = optimize::SearchParts(target, optimize::StartValues(target), settings);
    if (const auto* refusal = std::get_if<std::string>(&searched)) {
        Tell(p, "Nothing optimized: " + *refusal);
        return;
    }
    const optimize::SearchResult& r = std::get<optimize::SearchResult>(searched);
    exporting::ApplyWayValues(list, optimize::WayValues(target, r.rounded));
    network::AddCompensationParts(list, loads);
    network::AddAsBuiltDepartures(list, loads, network::LossesOf(p.design.losses));
    Tell(p, "Optimized: error " + Db(r.errorBeforeDb) + " dB RMS before, " + Db(r.errorAfterDb) +
                " dB at the optimum, " + Db(r.roundedErrorDb) + " dB rounded (" +
                std::to_string(r.evaluations) + " evaluations).");
    ShowPartsList(p, list,
                  " Optimized Parts: " + Db(r.errorBeforeDb) + " -> " + Db(r.roundedErrorDb) + " dB ");
}

}  // namespace orvane
