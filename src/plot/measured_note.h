#pragma once

// What a graph of measured curves says of them: a '*' after the legend word
// of a curve made of a measured driver, and a note on the row of the
// frequency axis's title: where a curve is read beyond a file's range
// (left) and the level shown as 0 dB (right). A graph of modelled curves
// shows neither, as it always has.

#include <span>
#include <string>
#include <string_view>

#include "model/curve.h"
#include "model/design.h"
#include "platform/graphics.h"
#include "plot/plot_layout.h"

namespace orvane {

// The legend word of `curve`, marked when it is made of a measured driver.
std::string LegendWordOf(const Design& design, Curve curve, std::span<const double> frequencies);

// The note's two texts; both empty for modelled curves.
struct MeasuredNote {
    std::string left;   // "*measured", "*extended <20 >19953 Hz", off the axis "*x piston, ..."
    std::string right;  // "0 dB = 87.3 dB SPL"
};
MeasuredNote MeasuredNoteOf(const Design& design, std::span<const Curve> curves,
                            std::span<const double> frequencies);

void DrawMeasuredNote(Graphics& g, const PlotLayout& layout, const MeasuredNote& note);

}  // namespace orvane
