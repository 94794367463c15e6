#include "core/directivity_tools.h"

#include "core/graph_menu.h"
#include "plot/full_polar.h"
#include "plot/polar_map.h"
#include "plot/spin_graph.h"
#include "sim/horizontal_plane.h"
#include "sim/spin_curves.h"
#include "sim/sweeps.h"

namespace orvane {

void ShowSpinorama(Program& p) {
    ShowGraph(p, [&](Graphics& g) {
        DrawSpinGraph(g, p.plotLayout, SweepSpin(p.design, p.analysis.grid));
    });
}

// The prompt of the classic polar graph, offering the design file's
// directivity.polar_frequency or the classic prompt's frequency.
void ShowHorizontalPolar(Program& p) {
    const double offered =
        p.design.directivity.polarFrequency.value_or(PatternDefaultFrequency(p.design));
    const double frequency = AskPatternFrequency(p, offered);
    ShowGraph(p, [&](Graphics& g) {
        const std::vector<double> degrees = FullCircleDegrees(kFullPolarAngles);
        DrawFullPolar(g, p.plotLayout, degrees, HorizontalPolarLevels(p.design, frequency, degrees),
                      frequency);
    });
}

void ShowPolarMap(Program& p) {
    ShowGraph(p, [&](Graphics& g) {
        const MapGrid grid = MapGridOf(p.plotLayout);
        DrawPolarMap(g, p.plotLayout, grid, HorizontalMap(p.design, grid.frequencies, grid.degrees),
                     p.design.directivity.mapRangeDb.value_or(kDefaultMapRangeDb));
    });
}

}  // namespace orvane
