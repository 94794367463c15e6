#include <gtest/gtest.h>

#include <cmath>

#include "asbuilt/as_built_sweep.h"
#include "model/analysis.h"
#include "model/design.h"
#include "network/design_sections.h"
#include "network/list_as_built.h"

namespace orvane::asbuilt {
namespace {

// Into resistors of the nominal value and with exact parts, the design as
// built is the design: every way and the sum at the listener as the graphs
// draw them. The rounded parts move them, and a real driver moves them more.
TEST(SweepAsBuilt, IntoNominalResistorsTheListenerSumIsTheDesigned) {
    Design design = DefaultDesign();
    network::PartsList list = network::MakePartsList(network::DesignSections(design), {8, 8, 8});
    // The rounded parts made exact: the sweep as built takes the rounded ones.
    for (network::SectionParts& s : list.sections) s.rounded = s.exact;
    const network::DesignLoads loads = network::LoadsOf(design, {8, 8, 8});
    const Analysis analysis = DefaultAnalysis();
    const DesignAsBuilt built = SweepAsBuilt(design, list, loads, analysis.grid, kEveryCurve);
    const CurveSweep designed = SweepCurves(design, GridSweep(analysis, kEveryCurve));
    for (Curve c : {Curve::kListenerWoofer, Curve::kListenerMidrange, Curve::kListenerTweeter,
                    Curve::kListenerSum, Curve::kCrossoverSum, Curve::kOffAxis3}) {
        for (std::size_t i = 0; i < analysis.grid.size(); ++i) {
            EXPECT_NEAR(built.sweep[c].level[i], designed[c].level[i], 1e-9)
                << IndexOf(c) << " " << analysis.grid[i];
        }
    }

    design.electrical.woofer = {6.0, 0.9, 0.45, 3.5};
    const DesignAsBuilt real = SweepAsBuilt(design, list, network::LoadsOf(design, {8, 8, 8}),
                                            analysis.grid, kOnAxisGraphs);
    double largest = 0.0;
    for (std::size_t i = 0; i < analysis.grid.size(); ++i) {
        largest = std::max(largest, std::fabs(real.sweep[Curve::kListenerWoofer].level[i] -
                                              designed[Curve::kListenerWoofer].level[i]));
    }
    EXPECT_GT(largest, 1.0) << "the woofer's coil and resonance change its way";
}

}  // namespace
}  // namespace orvane::asbuilt
