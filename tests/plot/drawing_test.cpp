#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "plot/curves.h"
#include "plot/graph_frame.h"
#include "plot/plot_layout.h"
#include "plot/polar_grid.h"
#include "plot/value_scale.h"
#include "support/vga_screen.h"

namespace orvane {
namespace {

using test::VgaLayout;
using test::VgaScreen;

Legend Words(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    Legend legend{};
    const std::string_view words[] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) words[k].copy(legend[k].data(), 5);
    return legend;
}

// Pixels of colour `colour` (any colour but 0 when -1) in the box, inclusive.
int CountPixels(const Graphics& g, int x1, int y1, int x2, int y2, int colour = -1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int c = g.Pixels().At(x, y);
            if (colour < 0 ? c != 0 : c == colour) ++n;
        }
    }
    return n;
}

// The pixels of one graphics text cell (row, column counted from 1).
int CellPixels(const Graphics& g, int row, int column, int colour = -1) {
    const int h = g.CellHeight();
    return CountPixels(g, (column - 1) * 8, (row - 1) * h, column * 8 - 1, row * h - 1, colour);
}

TEST(GraphFrameTest, FourCurveLegendWordsAndSamples) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawLegend(g, l, 4, Words("Woof", "Mid", "Twtr", "Sum"));
    const int y = l.legendY;  // 24
    struct Case {
        int wordColumn, sampleX, colour;
    };
    for (const Case c : {Case{10, 128, 11}, Case{25, 248, 12}, Case{40, 368, 13}, Case{55, 488, 14}}) {
        SCOPED_TRACE(c.wordColumn);
        EXPECT_GT(CellPixels(g, 2, c.wordColumn, c.colour), 0);
        EXPECT_EQ(CellPixels(g, 2, c.wordColumn - 1), 0);
        // Both ends of the sample line; the gap around the marker.
        EXPECT_EQ(g.Pixels().At(c.sampleX, y), c.colour);
        EXPECT_EQ(g.Pixels().At(c.sampleX + 20, y), c.colour);
        EXPECT_EQ(g.Pixels().At(c.sampleX - 1, y), 0);
        EXPECT_EQ(g.Pixels().At(c.sampleX + 21, y), 0);
    }
    // Curve 1 has a plain line; curves 2 to 4 leave gaps beside their marker.
    EXPECT_EQ(g.Pixels().At(128 + 5, y), 11);
    EXPECT_EQ(g.Pixels().At(248 + 5, y), 0);
    // Markers: plus sign (top of its bar), square (a corner), triangle (apex).
    EXPECT_EQ(g.Pixels().At(258, y - 4), 12);
    EXPECT_EQ(g.Pixels().At(378 - 4, y - 4), 13);
    EXPECT_EQ(g.Pixels().At(498, y - 4), 14);
    EXPECT_EQ(g.Pixels().At(498 - 4, y - 4), 0);
    // The legend leaves its clip rectangle: the whole width down to the graph bottom.
    EXPECT_EQ(g.Clip().x2, 639);
    EXPECT_EQ(g.Clip().y2, l.graphBottom);
}

// The bottom label " -18" stands half below the graph's bottom edge, under
// the legend's clip rectangle: it is drawn whole, and the frame still leaves
// the clip rectangle the legend set.
TEST(GraphFrameTest, BottomValueLabelIsWholeUnderTheLegendsClip) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawGraphFrame(g, l, "Driver Magnitudes", "dB", 0, 4, Words("Woof", "Mid", "Twtr", "Sum"));
    const int row = l.labelRows[0];
    const int cellBottom = row * g.CellHeight() - 1;
    ASSERT_GT(cellBottom, l.graphBottom) << "the label reaches below the graph";
    // "1" and "8" of " -18" have pixels below graphBottom.
    EXPECT_GT(CountPixels(g, 5 * 8, l.graphBottom + 1, 7 * 8 - 1, cellBottom, 7), 0);
    EXPECT_EQ(g.Clip().y2, l.graphBottom);
}

TEST(GraphFrameTest, OneCurveHasNoLegend) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawGraphFrame(g, l, "Phase of Sum", "deg", kScaleDegrees, 1, Words("Woof", "Mid", "x", "y"));
    // Text row 2 lies between the title and the top of the graph area.
    EXPECT_EQ(CountPixels(g, 0, 16, 639, 31), 0);
    EXPECT_GT(CountPixels(g, 0, 0, 639, 15), 0);
}

TEST(GraphFrameTest, ZeroLineIsSolidAndTheOtherInnerLinesDotted) {
    const PlotLayout l = VgaLayout();
    struct Case {
        int scale;
        int solidLine;  // index into gridRows
    };
    for (const Case c : {Case{kScaleDecibels, 2}, Case{kScaleDegrees, 4}}) {
        SCOPED_TRACE(c.scale);
        Graphics g = VgaScreen();
        DrawGraphFrame(g, l, "T", "dB", c.scale, 1, Legend{});
        for (int k = 1; k <= 7; ++k) {
            // Between two vertical grid lines, away from ticks and labels.
            const int lit = CountPixels(g, 240, l.gridRows[k], 340, l.gridRows[k], l.frameColour);
            if (k == c.solidLine) {
                EXPECT_EQ(lit, 101) << k;
            } else {
                EXPECT_GT(lit, 30) << k;
                EXPECT_LT(lit, 70) << k;
            }
        }
        EXPECT_EQ(g.LinePattern(), l.gridPattern);
    }
}

TEST(GraphFrameTest, UnitReadsDownTheFirstColumn) {
    const PlotLayout l = VgaLayout();
    for (const std::string_view unit : {std::string_view("dB"), std::string_view("deg")}) {
        Graphics g = VgaScreen();
        DrawGraphFrame(g, l, "T", unit, kScaleDecibels, 1, Legend{});
        for (int row = 11; row <= 15; ++row) {
            const bool used = row >= 12 && row < 12 + static_cast<int>(unit.size());
            EXPECT_EQ(CellPixels(g, row, 1) > 0, used) << unit << " row " << row;
        }
    }
}

TEST(GraphFrameTest, FrameLabelsAndTicksSitWhereTheAxisPutsThem) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawGraphFrame(g, l, "Driver Magnitudes", "dB", kScaleDecibels, 1, Legend{});
    // The frame's corners.
    EXPECT_EQ(g.Pixels().At(59, 40), 7);
    EXPECT_EQ(g.Pixels().At(629, 424), 7);
    // Title from column 34 of row 1; the axis name two rows below the labels.
    EXPECT_GT(CellPixels(g, 1, 34), 0);
    EXPECT_EQ(CellPixels(g, 1, 33), 0);
    EXPECT_GT(CellPixels(g, 30, 34), 0);
    // "10 " at column 8 and "20k" at 78 of the label row; value labels in
    // columns 3 to 6 ("   6" has its digit in column 6 only).
    EXPECT_GT(CellPixels(g, 28, 8), 0);
    EXPECT_GT(CellPixels(g, 28, 80), 0);
    EXPECT_EQ(CellPixels(g, 3, 5), 0);
    EXPECT_GT(CellPixels(g, 3, 6), 0);
    EXPECT_GT(CellPixels(g, 27, 4), 0);  // the '-' of " -18"
    // A tick (100 Hz to 200 Hz: x = 284) rises 7 pixels from the bottom line.
    EXPECT_GT(CountPixels(g, 284, 417, 284, 423), 0);
    EXPECT_EQ(CountPixels(g, 284, 400, 284, 415), 0);
}

TEST(MarkerTest, ZeroPositionsDrawNothingAndLowRowsMoveToTheScreenBottom) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawMarker(g, l, 0, 200, 12, 1);
    DrawMarker(g, l, 300, 0, 12, 1);
    DrawMarker(g, l, 300, 200, 12, 0);
    DrawMarker(g, l, 300, 200, 12, 4);
    EXPECT_EQ(CountPixels(g, 0, 0, 639, 479), 0);
    // A row past 475 is set to 480: only the upper half of the plus shows.
    DrawMarker(g, l, 300, 476, 12, 1);
    EXPECT_EQ(g.Pixels().At(300, 476), 12);
    EXPECT_EQ(g.Pixels().At(300, 475), 0);
    // x is limited to 635 and the colour to 15.
    DrawMarker(g, l, 700, 100, 40, 1);
    EXPECT_EQ(g.Pixels().At(635, 96), 15);
}

TEST(CurvesTest, MarkersOnlyFromCurveTwoAtStaggeredPoints) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    CurveRows a, b, c, d;
    a.fill(100);
    b.fill(200);
    c.fill(300);
    d.fill(232);
    DrawCurves(g, l, 3, a, b, c, d);
    // Curve 4 is beyond the count and not drawn.
    EXPECT_EQ(CountPixels(g, 0, 0, 639, 479, 14), 0);
    // Plus signs at 17, 25, 32 on curve 2; squares at 19, 27, 34 on curve 3.
    for (int j : {17, 25, 32}) EXPECT_EQ(g.Pixels().At(l.xPos[j], 196), 12) << j;
    for (int j : {19, 27, 34}) EXPECT_EQ(g.Pixels().At(l.xPos[j] - 4, 296), 13) << j;
    EXPECT_EQ(CountPixels(g, 59, 90, 629, 99, 11), 0);  // curve 1: no marker
    EXPECT_EQ(CountPixels(g, 59, 191, 629, 199, 12), 3 * 4);
    EXPECT_EQ(g.Pixels().At(59, 100), 11);
    EXPECT_EQ(g.Pixels().At(629, 100), 11);
}

TEST(CurvesTest, RowsAboveTheScaleAreCutOffWithoutMarkers) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    CurveRows flat, above;
    flat.fill(300);
    above.fill(0);
    above[10] = 300;  // one point in range pulls lines up out of the area
    DrawCurves(g, l, 2, flat, above, flat, flat);
    EXPECT_EQ(CountPixels(g, 0, 0, 639, l.graphTop - 1, 12), 0);
    EXPECT_GT(CountPixels(g, 59, l.graphTop, 629, 300, 12), 0);
    // The points at 17, 25 and 32 are row 0: no markers.
    EXPECT_EQ(CountPixels(g, l.xPos[17] - 4, 0, l.xPos[17] + 4, 479, 12), 0);
    EXPECT_EQ(g.LinePattern(), 0xFFFF);
}

TEST(CurvesTest, PhaseCurveIsDrawnInTheFourthColourWithoutMarkers) {
    const PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    CurveRows rows;
    rows.fill(ValueToRow(l, kScaleDegrees, 0.0));
    DrawPhaseCurve(g, l, rows);
    EXPECT_EQ(CountPixels(g, 0, 0, 639, 479, 14), 571);
    EXPECT_EQ(CountPixels(g, 0, 0, 639, 479), 571);
}

struct PolarCase {
    int mode, width, height, cellHeight;
    int centre, unit, ringLabelRow, offset30, label30Row;
};

TEST(PolarGridTest, CentreRowsAndRingsPerMode) {
    const PolarCase cases[] = {
        {6, 640, 200, 8, 99, 25, 12, 63, 5},
        {8, 720, 348, 14, 173, 43, 12, 110, 5},
        {0x0F, 640, 350, 14, 174, 44, 12, 110, 5},
        {0x10, 640, 350, 14, 174, 44, 12, 110, 5},
        {0x11, 640, 480, 16, 239, 60, 15, 150, 6},
        {0x12, 640, 480, 16, 239, 60, 15, 150, 6},
    };
    for (const PolarCase& c : cases) {
        SCOPED_TRACE(c.mode);
        PlotLayout l = VgaLayout();
        l.graphicsMode = static_cast<std::uint16_t>(c.mode);
        Graphics g;
        g.Reset(c.width, c.height, c.cellHeight);
        DrawPolarGrid(g, l, true);
        EXPECT_EQ(l.polarCentreRow, c.centre);
        // The -30 dB ring crosses the 45 degree diagonal where its radii say.
        const int x = 319 + static_cast<int>(std::lround(60 * std::cos(std::numbers::pi / 4)));
        const int y = c.centre - static_cast<int>(std::lround(c.unit * std::sin(std::numbers::pi / 4)));
        EXPECT_GT(CountPixels(g, x - 1, y - 1, x + 1, y + 1, 7), 0);
        EXPECT_GT(CellPixels(g, c.ringLabelRow, 17), 0);   // "-10"
        EXPECT_GT(CellPixels(g, c.ringLabelRow, 11), 0);   // "0 db"
        EXPECT_GT(CellPixels(g, 2, 16), 0);                // "+6 db"
        EXPECT_GT(CellPixels(g, c.label30Row, 71), 0);     // "30" and the degree sign
        EXPECT_GT(CellPixels(g, c.label30Row, 73), 0);
        // The vertical axis runs from the bottom row to the top; the
        // horizontal one from x = 20 to 620.
        EXPECT_EQ(g.Pixels().At(319, 0), 7);
        EXPECT_EQ(g.Pixels().At(319, c.height - 1), 7);
        EXPECT_EQ(g.Pixels().At(20, c.centre), 7);
        EXPECT_EQ(g.Pixels().At(19, c.centre), 0);
        EXPECT_EQ(g.Pixels().At(620, c.centre), 7);
        EXPECT_EQ(g.Pixels().At(621, c.centre), 0);
        // The ends of the 30 degree lines, and of the 60 degree lines on the
        // top row and on the row twice the centre's.
        const int s = c.offset30;
        for (const auto& [x, y] : {std::pair{59, c.centre + s}, std::pair{579, c.centre - s},
                                  std::pair{59, c.centre - s}, std::pair{579, c.centre + s},
                                  std::pair{457, 0}, std::pair{181, 0}}) {
            EXPECT_EQ(g.Pixels().At(x, y), 7) << x << "," << y;
        }
        EXPECT_EQ(g.Pixels().At(58, c.centre + s), 0);
        EXPECT_EQ(g.Pixels().At(580, c.centre - s), 0);
        if (2 * c.centre < c.height) {
            EXPECT_EQ(g.Pixels().At(181, 2 * c.centre), 7);
            EXPECT_EQ(g.Pixels().At(457, 2 * c.centre), 7);
        }
    }
}

TEST(PolarGridTest, RingRadiiOnTheVgaScreen) {
    PlotLayout l = VgaLayout();
    Graphics g = VgaScreen();
    DrawPolarGrid(g, l, true);
    // Each ring meets a ray at 20 degrees (clear of the axes and the 30 and
    // 60 degree lines) within a pixel of its radii; nothing lies just inside.
    const double a = 20.0 * std::numbers::pi / 180.0;
    struct Ring {
        int rx, ry;
    };
    for (const Ring r : {Ring{60, 60}, Ring{120, 120}, Ring{180, 180}, Ring{239, 238}, Ring{276, 275}}) {
        const int x = 319 + static_cast<int>(std::lround(r.rx * std::cos(a)));
        const int y = 239 - static_cast<int>(std::lround(r.ry * std::sin(a)));
        EXPECT_GT(CountPixels(g, x - 1, y - 1, x + 1, y + 1, 7), 0) << r.rx;
        const int xi = 319 + static_cast<int>(std::lround((r.rx - 4) * std::cos(a)));
        const int yi = 239 - static_cast<int>(std::lround((r.ry - 4) * std::sin(a)));
        EXPECT_EQ(g.Pixels().At(xi, yi), 0) << r.rx;
    }
    // Without the +6 dB ring its label and ring are missing.
    Graphics h = VgaScreen();
    DrawPolarGrid(h, l, false);
    EXPECT_EQ(CellPixels(h, 2, 16), 0);
    const int x6 = 319 + static_cast<int>(std::lround(276 * std::cos(a)));
    const int y6 = 239 - static_cast<int>(std::lround(275 * std::sin(a)));
    EXPECT_EQ(CountPixels(h, x6 - 1, y6 - 1, x6 + 1, y6 + 1), 0);
}

TEST(PolarGridTest, OtherModesDrawNothingAndKeepTheCentreRow) {
    PlotLayout l = VgaLayout();
    l.graphicsMode = 0x13;
    l.polarCentreRow = 77;
    Graphics g = VgaScreen();
    DrawPolarGrid(g, l, true);
    EXPECT_EQ(l.polarCentreRow, 77);
    EXPECT_EQ(CountPixels(g, 0, 0, 639, 479), 0);
}

}  // namespace
}  // namespace orvane
