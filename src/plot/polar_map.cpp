#include "plot/polar_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plot/graph_frame.h"
#include "plot/value_scale.h"
#include "sim/horizontal_plane.h"
#include "sim/levels.h"

namespace orvane {

namespace {

constexpr double kLowest = 10.0;
constexpr double kHighest = 20000.0;

// Hot to cold: red through yellow, green, cyan and blue to magenta and grey.
constexpr std::array<int, kMostMapBands> kBandColours = {12, 4, 6, 14, 10, 2, 11,
                                                         3,  9, 1, 13, 5, 8,  7};

// The graph area inside its frame.
int AreaLeft() { return kGraphLeft + 1; }
int AreaRight() { return kGraphRight - 1; }

// The pixel column of frequency f on the classic frequency axis (10 Hz on
// the frame's left edge, 20 kHz on its right edge).
double ColumnOf(double f) {
    return kGraphLeft + (kGraphRight - kGraphLeft) * std::log(f / kLowest) / std::log(kHighest / kLowest);
}

// The pixel row of an angle: -180 on the bottom line, +180 on the top one.
double RowOf(const PlotLayout& layout, double degrees) {
    return layout.graphBottom - (layout.graphBottom - layout.graphTop) * (degrees + 180.0) / 360.0;
}

// The edges between neighbouring points: half-way, the outer ones the area's.
std::vector<int> Edges(const std::vector<double>& centres, int first, int last) {
    std::vector<int> edges;
    edges.push_back(first);
    for (std::size_t k = 1; k < centres.size(); ++k) {
        edges.push_back(static_cast<int>(std::lround((centres[k - 1] + centres[k]) / 2.0)));
    }
    edges.push_back(last + 1);
    return edges;
}

// The loudest angle's level at each frequency.
std::vector<double> Loudest(const DirectionLevels& levels) {
    std::vector<double> loudest(levels.Frequencies().size(), kDecibelFloor);
    for (int k = 0; k < levels.Directions(); ++k) {
        const std::span<const double> row = levels.Row(k);
        for (std::size_t i = 0; i < loudest.size(); ++i) loudest[i] = std::max(loudest[i], row[i]);
    }
    return loudest;
}

void DrawBands(Graphics& g, const PlotLayout& layout, const MapGrid& grid,
               const DirectionLevels& levels, int bands) {
    std::vector<double> columns;
    for (double f : grid.frequencies) columns.push_back(ColumnOf(f));
    std::vector<double> rows;
    // Rows run downwards as the angle rises, so the edges are worked from
    // the top: the last angle first.
    for (auto d = grid.degrees.rbegin(); d != grid.degrees.rend(); ++d) rows.push_back(RowOf(layout, *d));
    const std::vector<int> x = Edges(columns, AreaLeft(), AreaRight());
    const std::vector<int> y = Edges(rows, layout.graphTop + 1, layout.graphBottom - 1);
    const std::vector<double> loudest = Loudest(levels);
    const int angles = static_cast<int>(grid.degrees.size());
    g.SetLinePattern(0xFFFF);
    // The map covers the frame's grid lines and ticks; below the range it is
    // black throughout.
    g.Rectangle(AreaLeft(), layout.graphTop + 1, AreaRight(), layout.graphBottom - 1, true, 0);
    for (int k = 0; k < angles; ++k) {
        const std::span<const double> row = levels.Row(angles - 1 - k);
        const int y1 = y[static_cast<std::size_t>(k)];
        const int y2 = y[static_cast<std::size_t>(k) + 1] - 1;
        if (y2 < y1) continue;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int colour = MapBandColour(layout, MapBand(row[i] - loudest[i], bands));
            const int x1 = x[i];
            const int x2 = x[i + 1] - 1;
            if (colour == 0 || x2 < x1) continue;
            g.Rectangle(x1, y1, x2, y2, true, static_cast<std::uint8_t>(colour));
        }
    }
}

// The bands on text row 2: a box in each band's colour and the band's top.
void DrawBandLegend(Graphics& g, const PlotLayout& layout, int bands) {
    const int y1 = layout.legendY - layout.charHeight / 4;
    const int y2 = layout.legendY + layout.charHeight / 4;
    for (int band = 0; band < bands; ++band) {
        const int column = 4 + 5 * band;
        const int colour = MapBandColour(layout, band);
        if (colour != 0) {
            g.Rectangle(8 * (column - 1), y1, 8 * (column - 1) + 13, y2, true,
                        static_cast<std::uint8_t>(colour));
        }
        char label[16];
        std::snprintf(label, sizeof label, "%d", -3 * band);
        g.SetTextColour(7);
        g.SetTextCursor(2, column + 2);
        g.WriteText(label);
    }
    g.SetTextColour(7);
    g.SetTextCursor(2, 1);
    g.WriteText("dB");
}

}  // namespace

MapGrid MapGridOf(const PlotLayout& layout) {
    MapGrid grid;
    const int columns = (AreaRight() - AreaLeft() + 2) / 2;
    for (int i = 0; i < columns; ++i) {
        grid.frequencies.push_back(kLowest * std::pow(kHighest / kLowest, static_cast<double>(i) / (columns - 1)));
    }
    // An odd number of angles, so that 0 degrees is one of them.
    int angles = (layout.graphBottom - layout.graphTop) / 2;
    if (angles % 2 == 0) ++angles;
    grid.degrees = FullCircleDegrees(std::max(angles, 3));
    return grid;
}

int MapBands(double rangeDb) {
    const int bands = static_cast<int>(std::ceil(rangeDb / kMapBandDb - 1e-9));
    return std::clamp(bands, 1, kMostMapBands);
}

int MapBand(double relative, int bands) {
    const double band = std::floor(-relative / kMapBandDb);
    // Also a NaN, which has no band, falls below the range.
    if (!(band < bands)) return kBelowRange;
    return static_cast<int>(band);
}

int MapBandColour(const PlotLayout& layout, int band) {
    if (band < 0 || band >= kMostMapBands) return 0;
    // Monochrome: every other band lit, so that their edges show.
    if (layout.curveColour[1] == 1) return band % 2 == 0 ? 1 : 0;
    return kBandColours[static_cast<std::size_t>(band)];
}

void DrawPolarMap(Graphics& g, const PlotLayout& layout, const MapGrid& grid,
                  const DirectionLevels& levels, double rangeDb) {
    const int bands = MapBands(rangeDb);
    DrawGraphFrame(g, layout, "Polar Map (dB re max)", "deg", kScaleDegrees, 1, Legend{});
    g.SetClipRect(AreaLeft(), layout.graphTop + 1, AreaRight(), layout.graphBottom - 1);
    DrawBands(g, layout, grid, levels, bands);
    g.SetClipRect(0, 0, g.Pixels().Width() - 1, g.Pixels().Height() - 1);
    DrawBandLegend(g, layout, bands);
}

}  // namespace orvane
