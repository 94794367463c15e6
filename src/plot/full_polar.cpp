#include "plot/full_polar.h"

#include <cstdio>
#include <numbers>
#include <vector>

#include "plot/polar_grid.h"

namespace orvane {

void DrawFullPolar(Graphics& g, PlotLayout& layout, std::span<const double> degrees,
                   std::span<const double> levels, double frequency) {
    DrawPolarGrid(g, layout, true);
    std::vector<PixelPoint> points;
    points.reserve(degrees.size());
    for (std::size_t k = 0; k < degrees.size(); ++k) {
        points.push_back(PatternPixel(degrees[k] * std::numbers::pi / 180.0, levels[k],
                                      layout.polarCentreRow, layout.aspect));
    }
    DrawPattern(g, layout, points);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Hz", frequency);
    g.SetTextColour(7);
    g.SetTextCursor(1, 2);
    g.WriteText("Horizontal");
    g.SetTextCursor(2, 2);
    g.WriteText(text);
}

}  // namespace orvane
