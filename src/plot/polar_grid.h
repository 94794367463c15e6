#pragma once

#include <array>
#include <span>

#include "platform/graphics.h"
#include "plot/plot_layout.h"
#include "sim/sweeps.h"

namespace orvane {

// The column of the polar graph's centre on every screen; the centre row is
// the layout's polarCentreRow.
inline constexpr int kPolarCentreX = 319;

struct PixelPoint {
    int x = 0;
    int y = 0;
};
using PatternPoints = std::array<PixelPoint, kPatternAngles>;

// The level at angle theta (radians, 0 pointing right, positive upwards) as a
// pixel around (kPolarCentreX, centreRow): 6 pixels per dB above -40 dB (the
// centre at or below it), vertical distances divided by the pixel aspect,
// nothing above the top row.
PixelPoint PatternPixel(double theta, double level, int centreRow, double aspect);

// The pattern's levels as such pixels.
PatternPoints PatternPixels(const PatternLevels& levels, int centreRow, double aspect);

// The grid of the polar graph for the layout's graphics mode: the -30, -20,
// -10 and 0 dB rings (and the +6 dB ring when asked), their labels, the axes
// and the 30 and 60 degree lines, in the frame colour and the current line
// pattern. Sets the layout's polarCentreRow. A mode without a polar layout
// draws nothing and leaves polarCentreRow as it was.
void DrawPolarGrid(Graphics& g, PlotLayout& layout, bool withPlus6Ring);

// The pattern curve: consecutive points joined by solid lines in the colour
// of curve 1.
void DrawPattern(Graphics& g, const PlotLayout& layout, const PatternPoints& points);
void DrawPattern(Graphics& g, const PlotLayout& layout, std::span<const PixelPoint> points);

}  // namespace orvane
