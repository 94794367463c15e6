#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/full_polar.h"
#include "plot/plot_layout.h"
#include "plot/polar_grid.h"
#include "plot/polar_map.h"
#include "plot/spin_graph.h"
#include "sim/horizontal_plane.h"
#include "support/vga_screen.h"

namespace orvane {
namespace {

using test::VgaLayout;
using test::VgaScreen;

int CountRow(const Graphics& g, int y, int x1, int x2, int colour) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += g.Pixels().At(x, y) == colour;
    return n;
}

TEST(PolarMapBands, ThreeDecibelsEachDownToTheRange) {
    struct Case {
        double relative;
        int bands, band;
    };
    const Case cases[] = {
        {0.0, 10, 0},     {-2.99, 10, 0},  {-3.0, 10, 1},  {-29.9, 10, 9},
        {-30.0, 10, kBelowRange}, {-300.0, 10, kBelowRange}, {NAN, 10, kBelowRange},
        {-40.0, 14, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(MapBand(c.relative, c.bands), c.band) << c.relative;
    EXPECT_EQ(MapBands(30.0), 10);
    EXPECT_EQ(MapBands(31.0), 11);
    EXPECT_EQ(MapBands(1.0), 1);
    EXPECT_EQ(MapBands(100.0), kMostMapBands);
    EXPECT_EQ(MapBandColour(VgaLayout(), kBelowRange), 0);
}

// Levels that fall 1 dB every 6 degrees off the axis: 0 degrees is the
// loudest, +-90 lies 15 dB down (band 5), +-180 30 dB down (below the
// default range, left black). Every frequency alike.
TEST(PolarMap, BandsLieWhereTheLevelsPutThem) {
    const PlotLayout layout = VgaLayout();
    const MapGrid grid = MapGridOf(layout);
    DirectionLevels levels(grid.frequencies, static_cast<int>(grid.degrees.size()));
    for (std::size_t k = 0; k < grid.degrees.size(); ++k) {
        for (double& v : levels.RowToWrite(static_cast<int>(k))) v = -std::fabs(grid.degrees[k]) / 6.0;
    }
    Graphics g = VgaScreen();
    DrawPolarMap(g, layout, grid, levels, kDefaultMapRangeDb);
    const int top = layout.graphTop;
    const int bottom = layout.graphBottom;
    const auto rowOf = [&](double degrees) {
        return static_cast<int>(std::lround(bottom - (bottom - top) * (degrees + 180.0) / 360.0));
    };
    const int area = kGraphRight - kGraphLeft - 1;
    EXPECT_EQ(CountRow(g, rowOf(0.0), kGraphLeft + 1, kGraphRight - 1, 12), area);
    EXPECT_EQ(CountRow(g, rowOf(93.0), kGraphLeft + 1, kGraphRight - 1, MapBandColour(layout, 5)), area);
    EXPECT_EQ(CountRow(g, rowOf(-93.0), kGraphLeft + 1, kGraphRight - 1, MapBandColour(layout, 5)), area);
    EXPECT_EQ(CountRow(g, bottom - 1, kGraphLeft + 1, kGraphRight - 1, 0), area);
    // The legend shows the ten bands' colours on text row 2.
    for (int band = 0; band < 10; ++band) {
        EXPECT_GT(CountRow(g, layout.legendY, 0, 639, MapBandColour(layout, band)), 0) << band;
    }
}

// A set that is the same in every direction: the four levels on the 0 dB
// line (the sound power drawn last), both indices on the bottom line of
// their own scale, which is labelled down the right edge.
TEST(SpinGraph, EqualCurvesOnTheZeroLineAndIndicesOnTheBottomLine) {
    const PlotLayout layout = VgaLayout();
    const std::vector<double> grid(kGridPoints, 1000.0);
    SpinSet set(grid);
    for (const SpinCurveInfo& info : kSpinCurveTable) {
        for (double& v : set.ToWrite(info.curve)) v = 0.0;
    }
    Graphics g = VgaScreen();
    DrawSpinGraph(g, layout, set);
    const int zeroLine = layout.gridRows[2];
    EXPECT_GT(CountRow(g, zeroLine, kGraphLeft, kGraphRight, layout.curveColour[4]), 400);
    // Two dashed curves on one line: the later one's dashes over the other's.
    EXPECT_GT(CountRow(g, layout.graphBottom, kGraphLeft, kGraphRight, IndexColour(layout, 1)), 200);
    EXPECT_GT(CountRow(g, layout.graphBottom, kGraphLeft, kGraphRight, IndexColour(layout, 0)), 50);
    const auto& texts = g.Pixels().Drawing().texts;
    int labels = 0;
    for (const DrawnText& t : texts) labels += t.column == 76 && t.colour == IndexColour(layout, 0);
    EXPECT_EQ(labels, 10);  // "DI" and its nine values
}

// A level of 0 dB all round lies on the 0 dB ring, left and right alike.
TEST(FullPolar, AnEvenLevelIsACircle) {
    PlotLayout layout = VgaLayout();
    const std::vector<double> degrees = FullCircleDegrees(kFullPolarAngles);
    const std::vector<double> levels(degrees.size(), 0.0);
    Graphics g = VgaScreen();
    DrawFullPolar(g, layout, degrees, levels, 1000.0);
    const int c = layout.polarCentreRow;
    const int colour = layout.curveColour[1];
    EXPECT_EQ(g.Pixels().At(kPolarCentreX - 240, c), colour);
    EXPECT_EQ(g.Pixels().At(kPolarCentreX + 240, c), colour);
    EXPECT_EQ(g.Pixels().At(kPolarCentreX, c + 240), colour);
}

}  // namespace
}  // namespace orvane
