#pragma once

// The polar map: the level in the horizontal plane over angle (-180 degrees
// on the bottom line to +180 on the top one, the classic phase graph's
// scale) and frequency (the classic frequency axis), referred at each
// frequency to the loudest angle, in colour bands of 3 dB. (Referred to 0
// degrees instead, a notch on the axis would turn the whole column into
// levels above 0, and rounding would put the slightest rise to the side
// there too.)

#include <span>
#include <vector>

#include "platform/graphics.h"
#include "plot/plot_layout.h"
#include "sim/direction_sweep.h"

namespace orvane {

inline constexpr double kMapBandDb = 3.0;
inline constexpr int kMostMapBands = 14;
inline constexpr double kDefaultMapRangeDb = 30.0;

// The points the map is worked at for a layout: one frequency for every
// two pixel columns of the graph area and one angle for every two pixel
// rows, both ends included.
struct MapGrid {
    std::vector<double> frequencies;  // Hz, ascending, 10 Hz to 20 kHz
    std::vector<double> degrees;      // -180 to 180, 0 among them
};
MapGrid MapGridOf(const PlotLayout& layout);

// The band of a level `relative` dB re the loudest angle: 0 for 0 to -3 dB,
// 1 for -3 to -6 and so on up to bands - 1; kBelowRange below the range
// (and for no number at all).
inline constexpr int kBelowRange = -1;
int MapBand(double relative, int bands);

// The number of bands a range takes: whole bands of 3 dB, from 1 to
// kMostMapBands.
int MapBands(double rangeDb);

// The colour of a band on this layout; 0 (black) below the range. A
// monochrome display lights every other band.
int MapBandColour(const PlotLayout& layout, int band);

// The map of `levels` (one row per angle of grid.degrees, at
// grid.frequencies), over `rangeDb` below the loudest angle, with the frame,
// the bands' legend and the title.
void DrawPolarMap(Graphics& g, const PlotLayout& layout, const MapGrid& grid,
                  const DirectionLevels& levels, double rangeDb);

}  // namespace orvane
