#pragma once

// The plot layout and the screen of a VGA in its 640x480 graphics mode
// (16 colours, or 2 in its monochrome mode), as the drawing tests draw on.

#include <cstdint>

#include "platform/graphics.h"
#include "plot/plot_layout.h"

namespace orvane::test {

inline PlotLayout VgaLayout(int colours = 16) {
    DisplayInfo d;
    d.graphicsMode = colours == 2 ? 0x11 : 0x12;
    d.colours = static_cast<std::uint16_t>(colours);
    d.textRows = 30;
    d.cellHeight = 16;
    PlotLayout l;
    InitPlotLayout(l, d);
    return l;
}

inline Graphics VgaScreen() {
    Graphics g;
    g.Reset(640, 480, 16);
    return g;
}

}  // namespace orvane::test
