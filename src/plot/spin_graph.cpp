#include "plot/spin_graph.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/value_scale.h"

namespace orvane {

namespace {

// The four level curves as the graph's curves 1 to 4, then the indices.
constexpr std::array<SpinCurve, 4> kLevelCurves = {SpinCurve::kOnAxis, SpinCurve::kListeningWindow,
                                                   SpinCurve::kEarlyReflections,
                                                   SpinCurve::kSoundPower};
constexpr std::array<SpinCurve, 2> kIndexCurves = {SpinCurve::kSoundPowerIndex,
                                                   SpinCurve::kEarlyReflectionsIndex};
// Dashed, so that the indices are told from the levels on any display.
constexpr std::array<std::uint16_t, 2> kIndexPatterns = {0xFF00, 0xF0F0};

// The index scale is the dB scale moved down by 18 dB: 0 on the bottom line,
// 24 on the top one.
constexpr double kIndexScaleOffset = -18.0;
constexpr std::array<std::string_view, 9> kIndexLabels = {" 0", " 3", " 6", " 9", "12",
                                                          "15", "18", "21", "24"};
constexpr int kIndexLabelColumn = 76;

// Six legend entries of 12 columns on text row 2.
constexpr int LegendColumn(int entry) { return 12 * entry - 8; }

CurveRows RowsOf(const PlotLayout& layout, std::span<const double> values, double offset) {
    const GraphRows graph = GraphRowsOf(layout);
    CurveRows rows{};
    for (int i = 0; i < kGridPoints; ++i) {
        rows[i] = RowOnScale(graph, kScaleDecibels, values[static_cast<std::size_t>(i)] + offset);
    }
    return rows;
}

void WriteAt(Graphics& g, int row, int column, std::string_view text) {
    g.SetTextCursor(row, column);
    g.WriteText(text);
}

void DrawLegend(Graphics& g, const PlotLayout& layout) {
    g.SetClipRect(0, 0, 639, layout.graphBottom);
    for (int i = 1; i <= 4; ++i) {
        g.SetTextColour(static_cast<std::uint8_t>(layout.legendTextColour[i]));
        WriteAt(g, 2, LegendColumn(i), InfoOf(kLevelCurves[static_cast<std::size_t>(i - 1)]).legend);
        DrawLegendSample(g, layout, i, LegendColumn(i) + 5);
    }
    for (int k = 0; k < 2; ++k) {
        const auto colour = static_cast<std::uint8_t>(IndexColour(layout, k));
        const int column = LegendColumn(5 + k);
        g.SetTextColour(colour);
        WriteAt(g, 2, column, InfoOf(kIndexCurves[static_cast<std::size_t>(k)]).legend);
        g.SetLinePattern(kIndexPatterns[static_cast<std::size_t>(k)]);
        g.HorizontalLine(8 * (column + 5), layout.legendY, 8 * (column + 5) + 20, colour);
    }
}

void WriteIndexLabels(Graphics& g, const PlotLayout& layout) {
    g.SetTextColour(static_cast<std::uint8_t>(IndexColour(layout, 0)));
    WriteAt(g, 2, kIndexLabelColumn, "DI");
    for (std::size_t k = 0; k < kIndexLabels.size(); ++k) {
        WriteAt(g, layout.labelRows[k], kIndexLabelColumn, kIndexLabels[k]);
    }
}

void DrawIndexCurve(Graphics& g, const PlotLayout& layout, const CurveRows& rows, int index) {
    g.SetLinePattern(kIndexPatterns[static_cast<std::size_t>(index)]);
    g.SetClipRect(kGraphLeft, layout.graphTop, kGraphRight, layout.graphBottom);
    const auto colour = static_cast<std::uint8_t>(IndexColour(layout, index));
    for (int k = 1; k < kGridPoints; ++k) {
        g.Line(layout.xPos[k - 1], rows[k - 1], layout.xPos[k], rows[k], colour);
    }
}

}  // namespace

int IndexColour(const PlotLayout& layout, int index) {
    if (layout.curveColour[1] == 1) return 1;  // monochrome
    return index == 0 ? 10 : 15;
}

void DrawSpinGraph(Graphics& g, const PlotLayout& layout, const SpinSet& set) {
    DrawGraphFrame(g, layout, "Spinorama", "dB", kScaleDecibels, 1, Legend{});
    DrawLegend(g, layout);
    std::array<CurveRows, 4> levels;
    for (std::size_t i = 0; i < 4; ++i) levels[i] = RowsOf(layout, set[kLevelCurves[i]], 0.0);
    DrawCurves(g, layout, 4, levels[0], levels[1], levels[2], levels[3]);
    for (int k = 0; k < 2; ++k) {
        DrawIndexCurve(g, layout, RowsOf(layout, set[kIndexCurves[static_cast<std::size_t>(k)]],
                                         kIndexScaleOffset),
                       k);
    }
    g.SetClipRect(0, 0, g.Pixels().Width() - 1, g.Pixels().Height() - 1);
    WriteIndexLabels(g, layout);
    g.SetLinePattern(0xFFFF);
}

}  // namespace orvane
