#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/plot_layout.h"
#include "plot/value_scale.h"

namespace orvane {
namespace {

DisplayInfo Display(int graphicsMode, int colours, int textRows, int cellHeight) {
    DisplayInfo d;
    d.graphicsMode = static_cast<std::uint16_t>(graphicsMode);
    d.colours = static_cast<std::uint16_t>(colours);
    d.textRows = static_cast<std::uint16_t>(textRows);
    d.cellHeight = static_cast<std::uint16_t>(cellHeight);
    return d;
}

PlotLayout Layout(const DisplayInfo& d) {
    PlotLayout layout;
    InitPlotLayout(layout, d);
    return layout;
}

struct LayoutCase {
    const char* name;
    DisplayInfo display;
    int top, bottom, thirdLine, middleLine;
    int labelBottom, xLabelRow, legendY;
    double aspect;
    std::uint16_t gridPattern;
};

TEST(PlotLayoutTest, GridRowsLabelsAndAspectPerScreenHeight) {
    const LayoutCase cases[] = {
        {"480-line", Display(0x12, 16, 30, 16), 40, 424, 136, 232, 27, 28, 24, 1.0, 0xAAAA},
        {"350-line", Display(0x10, 16, 24, 14), 49, 273, 105, 161, 20, 21, 21, 1.37, 0xAAAA},
        {"200-line", Display(6, 2, 25, 8), 28, 156, 60, 92, 20, 21, 12, 2.4, 0x8888},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotLayout l = Layout(c.display);
        EXPECT_EQ(l.graphTop, c.top);
        EXPECT_EQ(l.graphBottom, c.bottom);
        EXPECT_EQ(l.gridRows[2], c.thirdLine);
        EXPECT_EQ(l.gridRows[4], c.middleLine);
        EXPECT_EQ(l.labelRows[0], c.labelBottom);
        EXPECT_EQ(l.xLabelRow, c.xLabelRow);
        EXPECT_EQ(l.legendY, c.legendY);
        EXPECT_DOUBLE_EQ(l.aspect, c.aspect);
        EXPECT_EQ(l.gridPattern, c.gridPattern);
    }
}

TEST(PlotLayoutTest, ColoursForMonochromeAndColourModes) {
    const PlotLayout mono = Layout(Display(0x11, 2, 30, 16));
    const PlotLayout colour = Layout(Display(0x12, 16, 30, 16));
    const PlotLayout ega64 = Layout(Display(0x10, 4, 24, 14));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(mono.curveColour[i], 1);
        EXPECT_EQ(mono.legendTextColour[i], 7);
        EXPECT_EQ(colour.curveColour[i], 10 + i);
        EXPECT_EQ(colour.legendTextColour[i], 10 + i);
        EXPECT_EQ(ega64.curveColour[i], 10 + i);
    }
    EXPECT_EQ(mono.frameColour, 1);
    EXPECT_EQ(colour.frameColour, 7);
}

TEST(PlotLayoutTest, FrequencyPositionsSpanTheGraphArea) {
    const PlotLayout l = Layout(Display(0x12, 16, 30, 16));
    EXPECT_EQ(l.xPos[0], 59);
    EXPECT_EQ(l.xPos[1], 67);
    EXPECT_EQ(l.xPos[32], 344);
    EXPECT_EQ(l.xPos[64], 629);
}

// The modes a graph switches to and back from.
TEST(PlotLayoutTest, VideoModesComeFromTheDisplay) {
    DisplayInfo hercules = Display(8, 2, 24, 14);
    hercules.textMode = 7;
    const PlotLayout l = Layout(hercules);
    EXPECT_EQ(l.graphicsMode, 8);
    EXPECT_EQ(l.textMode, 7);
    DisplayInfo mda = Display(0xFFFF, 0, 0, 0);
    mda.textMode = 7;
    EXPECT_EQ(Layout(mda).graphicsMode, kNoGraphicsMode);
}

TEST(ValueToRowTest, ScalesMapOntoTheGridLines) {
    const PlotLayout l = Layout(Display(0x12, 16, 30, 16));
    struct Case {
        int scale;
        double value;
        int row;
    };
    const Case cases[] = {
        {kScaleDecibels, -18.0, 424}, {kScaleDecibels, 6.0, 40},  {kScaleDecibels, 0.0, 136},
        {kScaleDecibels, -3.0, 184},  {kScaleDegrees, 0.0, 232},  {kScaleDegrees, -180.0, 424},
        {kScaleDegrees, 180.0, 40},   {kScaleDegrees, 45.0, 184}, {kScaleDecibels, -42.0, 808},
        // A fraction of a row rounds to the nearest row (16 rows per dB).
        {kScaleDecibels, -18.0 + 0.75 / 16.0, 423}, {kScaleDecibels, -18.0 + 0.25 / 16.0, 424},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueToRow(l, c.scale, c.value), c.row) << c.scale << " " << c.value;
    }
}

TEST(ValueToRowTest, RowsOutsideTheScreenRangeBecomeZero) {
    const PlotLayout l = Layout(Display(0x12, 16, 30, 16));
    // 6 dB is row 40; each dB is 16 rows, so 8.5 dB is exactly row 0.
    EXPECT_EQ(ValueToRow(l, kScaleDecibels, 8.5), 0);
    EXPECT_EQ(ValueToRow(l, kScaleDecibels, 30.0), 0);
    // Far below the scale the row passes 65534.
    EXPECT_EQ(ValueToRow(l, kScaleDecibels, -18.0 - (65536.0 - 424.0) / 16.0), 0);
    EXPECT_EQ(ValueToRow(l, kScaleDecibels, -18.0 - (65534.3 - 424.0) / 16.0), 65534);
    EXPECT_EQ(ValueToRow(l, kScaleDecibels, std::numeric_limits<double>::quiet_NaN()), 0);
    // The level of an exactly zero value (-300 dB) stays below the graph.
    EXPECT_GT(ValueToRow(l, kScaleDecibels, -300.0), l.graphBottom);
}

}  // namespace
}  // namespace orvane
