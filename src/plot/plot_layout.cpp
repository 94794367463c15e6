#include "plot/plot_layout.h"

namespace orvane {

namespace {

struct GridLayout {
    std::uint16_t textRows;
    std::array<std::uint16_t, 9> gridRows;
    std::array<std::uint16_t, 9> labelRows;
    double aspect;
    std::uint16_t gridPattern;
};

constexpr std::array<std::uint16_t, 9> kDefaultLabelRows = {20, 18, 16, 14, 12, 10, 8, 6, 4};

// One row per screen height: 640x480, 640x350 (and the 720x348 Hercules
// screen, which has as many text rows) and 640x200.
constexpr std::array<GridLayout, 3> kGridLayouts = {{
    {30, {40, 88, 136, 184, 232, 280, 328, 376, 424}, {27, 24, 21, 18, 15, 12, 9, 6, 3}, 1.0,
     0xAAAA},
    {24, {49, 77, 105, 133, 161, 189, 217, 245, 273}, kDefaultLabelRows, 1.37, 0xAAAA},
    {25, {28, 44, 60, 76, 92, 108, 124, 140, 156}, kDefaultLabelRows, 2.4, 0x8888},
}};

}  // namespace

void InitPlotLayout(PlotLayout& layout, const DisplayInfo& display) {
    const GraphicsInfo info = QueryGraphicsInfo(display);
    layout.textMode = info.textMode;
    layout.graphicsMode = info.graphicsMode;
    layout.textRows = info.textRows;
    layout.charHeight = info.cellHeight;

    layout.labelRows = kDefaultLabelRows;
    layout.gridPattern = 0xAAAA;
    // Any other number of text rows means there is no graphics mode; the grid
    // rows stay as they were and are never drawn.
    for (const GridLayout& g : kGridLayouts) {
        if (g.textRows != info.textRows) continue;
        layout.gridRows = g.gridRows;
        layout.labelRows = g.labelRows;
        layout.aspect = g.aspect;
        layout.gridPattern = g.gridPattern;
    }

    const bool monochrome = info.colours == 2;
    for (int i = 1; i <= 4; ++i) {
        layout.curveColour[i] = monochrome ? 1 : static_cast<std::uint16_t>(10 + i);
        layout.legendTextColour[i] = monochrome ? 7 : static_cast<std::uint16_t>(10 + i);
    }
    layout.frameColour = monochrome ? 1 : 7;

    layout.legendY = static_cast<std::uint16_t>(2 * layout.charHeight - layout.charHeight / 2);
    layout.xLabelRow = static_cast<std::uint16_t>(layout.labelRows[0] + 1);
    layout.graphTop = layout.gridRows[0];
    layout.graphBottom = layout.gridRows[8];
    for (int i = 0; i < kGridPoints; ++i) {
        layout.xPos[i] = static_cast<std::uint16_t>(kGraphLeft + (570 * i) / 64);
    }
}

}  // namespace orvane
