#include "plot/value_scale.h"

#include <cmath>

namespace orvane {

std::uint16_t RowOnScale(const GraphRows& graph, int scale, double value) {
    const double low = scale == kScaleDegrees ? -180.0 : -18.0;
    const double high = scale == kScaleDegrees ? 180.0 : 6.0;
    const double fraction = (value - low) / (high - low);
    const double y = graph.bottom - (graph.bottom - graph.top) * fraction;
    // Written so that a NaN also falls through to 0.
    if (y > 0.0 && y < 65535.0) return static_cast<std::uint16_t>(std::lround(y));
    return 0;
}

std::uint16_t ValueToRow(const PlotLayout& layout, int scale, double value) {
    return RowOnScale(GraphRowsOf(layout), scale, value);
}

}  // namespace orvane
