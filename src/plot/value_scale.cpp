#include "plot/value_scale.h"

#include <cmath>

namespace orvane {

namespace {

// The fraction of the scale's height a value lies at, 0 at the bottom.
double Fraction(int scale, double value) {
    switch (scale) {
        case kScaleDegrees: return (value + 180.0) / 360.0;
        case kScaleOhms: return std::log10(value) / 2.0;
        case kScaleImpedancePhase: return (value + 90.0) / 180.0;
        default: return (value + 18.0) / 24.0;
    }
}

}  // namespace

std::uint16_t RowOnScale(const GraphRows& graph, int scale, double value) {
    const double fraction = Fraction(scale, value);
    const double y = graph.bottom - (graph.bottom - graph.top) * fraction;
    // Written so that a NaN also falls through to 0.
    if (y > 0.0 && y < 65535.0) return static_cast<std::uint16_t>(std::lround(y));
    return 0;
}

std::uint16_t ValueToRow(const PlotLayout& layout, int scale, double value) {
    return RowOnScale(GraphRowsOf(layout), scale, value);
}

}  // namespace orvane
