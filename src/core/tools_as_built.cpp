#include "core/tools_as_built.h"

#include <complex>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "asbuilt/as_built_sweep.h"
#include "core/graph_menu.h"
#include "core/main_program.h"
#include "core/message_window.h"
#include "export/impedance_files.h"
#include "export/optimize_run.h"
#include "network/design_sections.h"
#include "network/epdr.h"
#include "network/list_as_built.h"
#include "plot/curve_rows.h"
#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/value_scale.h"

namespace orvane {

namespace {

// The designed sum is dotted in white under the curves as built.
constexpr int kDesignedColour = 15;
// The title says when the parts are the design's stored ones; the
// synthesised parts keep the graph's first title.
constexpr const char* kStoredTitle = "As Built, stored parts (dots: design)";

// The design as built at the graphs' grid, and whether the parts are the
// design's stored ones (they are when they were made for its crossover),
// or nothing (and the reason said) when a section has no network or an
// impedance file cannot be read.
struct BuiltDesign {
    asbuilt::DesignAsBuilt built;
    bool storedParts = false;
};

std::optional<BuiltDesign> AsBuiltOf(Program& p) {
    const auto files = exporting::ReadImpedanceFiles(p.designFile.name, p.design);
    if (const auto* refusal = std::get_if<std::string>(&files)) {
        Tell(p, *refusal);
        return std::nullopt;
    }
    network::PartsList list =
        network::MakePartsList(network::DesignSections(p.design), p.driverImpedances, p.partsSeries);
    if (!network::AllRealisable(list)) {
        Tell(p, "A section of the crossover has no passive network (see F4): it cannot be built.");
        return std::nullopt;
    }
    const bool stored = exporting::TakeStoredParts(list, p.storedParts) == exporting::StoredFit::kTaken;
    const network::DesignLoads loads = network::LoadsOf(
        p.design, p.driverImpedances, std::get<exporting::ImpedanceFiles>(files).measured);
    return BuiltDesign{asbuilt::SweepAsBuilt(p.design, list, loads, p.analysis.grid, kOnAxisGraphs), stored};
}

void SetWord(LegendWord& word, std::string_view text) {
    word.fill('\0');
    text.copy(word.data(), word.size());
}

CurveRows LevelRows(const PlotLayout& layout, std::span<const double> levels) {
    CurveRows rows{};
    StoreRowsOf<CurveQuantity::kLevel>(levels, rows, RowMapping(layout));
    return rows;
}

CurveRows RowsOnScale(const PlotLayout& layout, int scale, const std::vector<double>& values) {
    CurveRows rows{};
    const GraphRows graph = GraphRowsOf(layout);
    for (int i = 0; i < kGridPoints; ++i) rows[i] = RowOnScale(graph, scale, values[static_cast<std::size_t>(i)]);
    return rows;
}

std::string LoadText(const network::LoadSummary& s) {
    char text[80];
    std::snprintf(text, sizeof text, "min %.3g ohm at %.3g Hz, EPDR %.3g ohm", s.minOhm, s.minHz,
                  s.minEpdrOhm);
    return text;
}

}  // namespace

void OpenAsBuiltGraph(Program& p) {
    const auto built = AsBuiltOf(p);
    if (!built) return;
    const CurveSweep& sweep = built->built.sweep;
    const CurveSweep designed = SweepCurves(p.design, GridSweep(p.analysis, kOnAxisGraphs));
    std::vector<Curve> curves{Curve::kListenerWoofer};
    if (p.design.threeWay) curves.push_back(Curve::kListenerMidrange);
    curves.push_back(Curve::kListenerTweeter);
    curves.push_back(Curve::kListenerSum);
    std::array<CurveRows, 4> rows{};
    for (std::size_t k = 0; k < curves.size(); ++k) {
        rows[k] = LevelRows(p.plotLayout, sweep[curves[k]].level);
        SetWord(p.legend[k], InfoOf(curves[k]).legend);
    }
    const CurveRows designedRows = LevelRows(p.plotLayout, designed[Curve::kListenerSum].level);
    const int count = static_cast<int>(curves.size());
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout, built->storedParts ? kStoredTitle : "As Built (dots: design)",
                       "dB", kScaleDecibels, count, p.legend);
        DrawDottedCurve(g, p.plotLayout, designedRows, kDesignedColour);
        DrawCurves(g, p.plotLayout, count, rows[0], rows[1], rows[2], rows[3]);
    });
}

void OpenImpedanceGraph(Program& p) {
    const auto built = AsBuiltOf(p);
    if (!built) return;
    const std::vector<std::complex<double>>& z = built->built.network.input;
    std::vector<double> ohms, degrees;
    for (const auto& v : z) {
        ohms.push_back(std::abs(v));
        degrees.push_back(std::arg(v) * 180.0 / std::numbers::pi);
    }
    const CurveRows ohmRows = RowsOnScale(p.plotLayout, kScaleOhms, ohms);
    const CurveRows phaseRows = RowsOnScale(p.plotLayout, kScaleImpedancePhase, degrees);
    const network::LoadSummary summary = network::SummarizeLoad(p.analysis.grid, z);
    SetWord(p.legend[0], "|Z|");
    SetWord(p.legend[1], "Phase");
    ShowGraph(p, [&](Graphics& g) {
        DrawGraphFrame(g, p.plotLayout,
                       built->storedParts ? "Impedance, stored parts (phase +-90)" : "Impedance (phase +-90)",
                       "ohm", kScaleOhms, 2, p.legend);
        g.SetTextColour(7);
        g.SetTextCursor(2, 40);
        g.WriteText(LoadText(summary));
        DrawCurves(g, p.plotLayout, 2, ohmRows, phaseRows, ohmRows, ohmRows);
    });
}

}  // namespace orvane
