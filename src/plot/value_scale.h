#pragma once

#include <cstdint>

#include "plot/plot_layout.h"
#include "plot/curve_rows.h"

namespace orvane {

// The two value scales of the graphs.
inline constexpr int kScaleDecibels = 0;  // -18 dB to +6 dB
inline constexpr int kScaleDegrees = 2;   // -180 to +180 degrees
// Ohms on a logarithmic scale, 1 to 100 ohm (an impedance's magnitude).
inline constexpr int kScaleOhms = 3;
// -90 to +90 degrees (an impedance's phase).
inline constexpr int kScaleImpedancePhase = 4;

// The screen row of a value: the low end of the scale on the bottom grid
// line, the high end on the top one. Rows beyond the graph area are returned
// as they are (drawing clips them); a row that is not in 1..65534 becomes 0.
std::uint16_t ValueToRow(const PlotLayout& layout, int scale, double value);

// The graph area's top and bottom rows, taken out of the layout once for a
// whole curve: the rows the mapping writes cannot then alias them.
struct GraphRows {
    double top;
    double bottom;
};
inline GraphRows GraphRowsOf(const PlotLayout& layout) {
    return {static_cast<double>(layout.graphTop), static_cast<double>(layout.graphBottom)};
}
std::uint16_t RowOnScale(const GraphRows& graph, int scale, double value);

// The sweeps' row mapping for this layout: levels on the decibel scale,
// phases on the degree scale. A plain callable, so that the sweeps (which
// take it as a template parameter) inline it at every point.
struct LayoutRows {
    GraphRows graph;
    std::uint16_t operator()(CurveQuantity quantity, double value) const {
        const int scale = quantity == CurveQuantity::kPhase ? kScaleDegrees : kScaleDecibels;
        return RowOnScale(graph, scale, value);
    }
};
inline LayoutRows RowMapping(const PlotLayout& layout) { return LayoutRows{GraphRowsOf(layout)}; }

}  // namespace orvane
