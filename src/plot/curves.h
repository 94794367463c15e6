#pragma once

#include "model/curve_store.h"
#include "platform/graphics.h"
#include "plot/plot_layout.h"

namespace orvane {

// Draws curves 1 to n (n from 1 to 4; arrays beyond n are not read) as lines
// between their 65 points in their curve colours, cut to the graph area.
// With more than one curve, curves 2 to 4 carry three markers each at grid
// points staggered per curve, so curves lying on top of each other can still
// be told apart.
void DrawCurves(Graphics& g, const PlotLayout& layout, int n, const CurveRows& c1,
                const CurveRows& c2, const CurveRows& c3, const CurveRows& c4);

// A reference curve dotted in `colour`, without markers, under the others'
// lines (a designed curve against the one as built).
void DrawDottedCurve(Graphics& g, const PlotLayout& layout, const CurveRows& rows, int colour);

// The phase curve, in the colour of curve 4, without markers. A wrap from +180
// to -180 degrees is joined across the graph.
void DrawPhaseCurve(Graphics& g, const PlotLayout& layout, CurveRows rows);

}  // namespace orvane
