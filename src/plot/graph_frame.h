#pragma once

#include <string_view>

#include "platform/graphics.h"
#include "plot/legend.h"
#include "plot/plot_layout.h"

namespace orvane {

// The frame every frequency graph is drawn on: the rectangle of the graph
// area, the unit down the left edge, the title, the frequency axis with its
// labels, grid lines and ticks, the value grid with its labels (the 0 dB or
// 0 degree line solid, the others dotted) and, for more than one curve, the
// legend. Texts end at their size or at a zero character. Leaves the text
// colour at 7, the line pattern at the layout's grid pattern and the clip
// rectangle as the legend set it.
void DrawGraphFrame(Graphics& g, const PlotLayout& layout, std::string_view title,
                    std::string_view unit, int scale, int curveCount, const Legend& legend);

// The legend words in the curve colours on text row 2 with a line sample of
// each curve after its word; nothing for a single curve.
void DrawLegend(Graphics& g, const PlotLayout& layout, int curveCount, const Legend& legend);

// The line sample of curve i (1 to 4) from x = 8 * column, with its marker.
void DrawLegendSample(Graphics& g, const PlotLayout& layout, int curve, int column);

// Marker kinds: 1 plus sign, 2 square, 3 triangle; 0 and any other kind draw
// nothing, and so does x or y 0 (a row beyond the scale).
void DrawMarker(Graphics& g, const PlotLayout& layout, int x, int y, int colour, int kind);

}  // namespace orvane
