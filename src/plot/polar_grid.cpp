#include "plot/polar_grid.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/adapter.h"

namespace orvane {

namespace {

constexpr double kPixelsPerDb = 6.0;
constexpr double kPatternFloorDb = -40.0;

// Vertical measures of the polar graph per screen: centre row, the vertical
// radius of a 10 dB ring, the last screen row, the vertical offset of the
// 30 degree lines at the graph's edges, and the text rows of the ring labels
// and of the "30" label.
struct PolarGeometry {
    int centreRow;
    int unit;
    int bottomRow;
    int offset30;
    int ringLabelRow;
    int label30Row;
};

std::optional<PolarGeometry> PolarGeometryOf(int graphicsMode) {
    switch (graphicsMode) {
        case kModeCga: return PolarGeometry{99, 25, 199, 63, 12, 5};
        case kModeHercules: return PolarGeometry{173, 43, 347, 110, 12, 5};
        case kModeEgaMono:
        case kModeEga: return PolarGeometry{174, 44, 349, 110, 12, 5};
        case kModeVgaMono:
        case kModeVga: return PolarGeometry{239, 60, 479, 150, 15, 6};
        default: return std::nullopt;
    }
}

void WriteAt(Graphics& g, int row, int column, std::string_view text) {
    g.SetTextCursor(row, column);
    g.WriteText(text);
}

}  // namespace

PixelPoint PatternPixel(double theta, double level, int centreRow, double aspect) {
    const double rho = level < kPatternFloorDb ? 0.0 : kPixelsPerDb * (level - kPatternFloorDb);
    const int x = kPolarCentreX + static_cast<int>(std::lround(rho * std::cos(theta)));
    const int y = centreRow - static_cast<int>(std::lround(rho * std::sin(theta) / aspect));
    return PixelPoint{x, y < 0 ? 0 : y};
}

PatternPoints PatternPixels(const PatternLevels& levels, int centreRow, double aspect) {
    PatternPoints points;
    for (int j = 0; j < kPatternAngles; ++j) {
        points[j] = PatternPixel(levels[j].angle, levels[j].level, centreRow, aspect);
    }
    return points;
}

void DrawPolarGrid(Graphics& g, PlotLayout& layout, bool withPlus6Ring) {
    const std::optional<PolarGeometry> geometry = PolarGeometryOf(layout.graphicsMode);
    if (!geometry) return;
    const PolarGeometry& p = *geometry;
    const auto colour = static_cast<std::uint8_t>(layout.frameColour);
    const int c = p.centreRow;
    const int u = p.unit;
    layout.polarCentreRow = static_cast<std::uint16_t>(c);

    for (int ring = 1; ring <= 3; ++ring) {
        g.Ellipse(kPolarCentreX, c, 60 * ring, ring * u, false, colour);
    }
    g.SetTextColour(colour);
    WriteAt(g, p.ringLabelRow, 17, "-10");
    g.Ellipse(kPolarCentreX, c, 239, 4 * u - 2, false, colour);
    WriteAt(g, p.ringLabelRow, 11, "0 db");
    if (withPlus6Ring) {
        const int v = static_cast<int>(std::lround(4.6 * u));
        g.Ellipse(kPolarCentreX, c, 276, v - 1, false, colour);
        WriteAt(g, 2, 16, "+6 db");
    }

    g.HorizontalLine(20, c, 620, colour);
    g.Line(kPolarCentreX, p.bottomRow, kPolarCentreX, 0, colour);
    g.Line(59, c + p.offset30, 579, c - p.offset30, colour);
    WriteAt(g, p.label30Row, 71, "30\xF8");
    g.Line(181, 2 * c, 457, 0, colour);
    g.Line(59, c - p.offset30, 579, c + p.offset30, colour);
    g.Line(181, 0, 457, 2 * c, colour);
}

void DrawPattern(Graphics& g, const PlotLayout& layout, const PatternPoints& points) {
    DrawPattern(g, layout, std::span<const PixelPoint>(points));
}

void DrawPattern(Graphics& g, const PlotLayout& layout, std::span<const PixelPoint> points) {
    const auto colour = static_cast<std::uint8_t>(layout.curveColour[1]);
    g.SetLinePattern(0xFFFF);
    for (std::size_t j = 1; j < points.size(); ++j) {
        g.Line(points[j - 1].x, points[j - 1].y, points[j].x, points[j].y, colour);
    }
}

}  // namespace orvane
