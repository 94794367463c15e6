#pragma once

// The curves the graphs draw and the export writes, by name, and what each
// is called. A new curve is one enumerator, one row of kCurveTable and one
// line in the sweep (sim/sweeps.cpp) that says what value it takes.

#include <array>
#include <string_view>

#include "model/design.h"

namespace orvane {

// The sixteen magnitude curves, in the order of the curve store's blocks,
// then the phase of the sum as the Phase graph shows it.
enum class Curve {
    kDriverWoofer,
    kDriverMidrange,
    kDriverTweeter,
    kDriverSum,
    kCrossoverLow,
    kCrossoverBand,
    kCrossoverHigh,
    kCrossoverSum,
    kListenerWoofer,
    kListenerMidrange,
    kListenerTweeter,
    kListenerSum,
    kOffAxis1,
    kOffAxis2,
    kOffAxis3,
    kOffAxis4,
    kSumPhase,
};
inline constexpr int kCurveCount = static_cast<int>(Curve::kSumPhase) + 1;
inline constexpr int kMagnitudeCurves = static_cast<int>(Curve::kSumPhase);

constexpr int IndexOf(Curve c) { return static_cast<int>(c); }

// The graph a curve belongs to.
enum class CurveGraph { kDrivers, kCrossover, kSum, kOffAxis, kPhase };

// What a curve is called: the legend word of its graph, and the name of its
// curve file, which is also its CSV column prefix and the title its FRD file
// carries. `listeningAngle` is the index of the listening angle of an
// off-axis curve (-1 for the rest): those are swept at that angle, the others
// at the first. Phases at the listener are referred to the reference
// driver's travel time (PhaseReference, sim/sweeps.cpp).
struct CurveInfo {
    Curve curve;
    CurveGraph graph;
    std::string_view legend;
    std::string_view name;
    bool threeWayOnly;
    bool atListener;
    int listeningAngle;
};

// The listening angles' legend words carry the degree sign of the PC
// character set; their file names carry the angle in degrees of the
// analysis' listening angles (0, -15, +15, +30), "minus" for the sign.
inline constexpr std::array<CurveInfo, kCurveCount> kCurveTable = {{
    {Curve::kDriverWoofer, CurveGraph::kDrivers, "Woof", "driver-woofer", false, false, -1},
    {Curve::kDriverMidrange, CurveGraph::kDrivers, "Mid", "driver-midrange", true, false, -1},
    {Curve::kDriverTweeter, CurveGraph::kDrivers, "Twtr", "driver-tweeter", false, false, -1},
    {Curve::kDriverSum, CurveGraph::kDrivers, "Sum", "driver-sum", false, false, -1},
    {Curve::kCrossoverLow, CurveGraph::kCrossover, "lopas", "crossover-low", false, false, -1},
    {Curve::kCrossoverBand, CurveGraph::kCrossover, "bpass", "crossover-band", true, false, -1},
    {Curve::kCrossoverHigh, CurveGraph::kCrossover, "hipas", "crossover-high", false, false, -1},
    {Curve::kCrossoverSum, CurveGraph::kCrossover, "sum", "crossover-sum", false, false, -1},
    {Curve::kListenerWoofer, CurveGraph::kSum, "Low", "listener-woofer", false, true, -1},
    {Curve::kListenerMidrange, CurveGraph::kSum, "Mid", "listener-midrange", true, true, -1},
    {Curve::kListenerTweeter, CurveGraph::kSum, "High", "listener-tweeter", false, true, -1},
    {Curve::kListenerSum, CurveGraph::kSum, "Sum", "listener-sum", false, true, -1},
    {Curve::kOffAxis1, CurveGraph::kOffAxis, "0\xF8", "off-axis-0", false, true, 0},
    {Curve::kOffAxis2, CurveGraph::kOffAxis, "-15\xF8", "off-axis-minus15", false, true, 1},
    {Curve::kOffAxis3, CurveGraph::kOffAxis, "+15\xF8", "off-axis-15", false, true, 2},
    {Curve::kOffAxis4, CurveGraph::kOffAxis, "+30\xF8", "off-axis-30", false, true, 3},
    // The Phase graph has no legend of its own, and no file is written of
    // this curve (it has no levels): listener-sum carries the same phases.
    {Curve::kSumPhase, CurveGraph::kPhase, "", "sum-phase", false, true, -1},
}};

constexpr bool TableInCurveOrder() {
    for (int i = 0; i < kCurveCount; ++i) {
        if (IndexOf(kCurveTable[static_cast<std::size_t>(i)].curve) != i) return false;
    }
    return true;
}
static_assert(TableInCurveOrder(), "kCurveTable has one row per curve, in enum order");

constexpr const CurveInfo& InfoOf(Curve c) {
    return kCurveTable[static_cast<std::size_t>(IndexOf(c))];
}

// Whether the design has the curve: a two-way design has no midrange or
// band-pass curve.
constexpr bool DesignHasCurve(const Design& design, Curve c) {
    return design.threeWay || !InfoOf(c).threeWayOnly;
}

// The curves of a graph the design has, in table order: the graph's legend
// and colours follow this order.
struct GraphCurves {
    std::array<Curve, 4> curves{};
    int count = 0;
};
constexpr GraphCurves CurvesOfGraph(const Design& design, CurveGraph graph) {
    GraphCurves out;
    for (const CurveInfo& info : kCurveTable) {
        if (info.graph != graph || !DesignHasCurve(design, info.curve) || out.count == 4) continue;
        out.curves[static_cast<std::size_t>(out.count++)] = info.curve;
    }
    return out;
}

}  // namespace orvane
