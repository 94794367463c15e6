#pragma once

// The graphs' side of the sweeps: each value a sweep gives, turned into the
// screen row it is drawn at.

#include <cstdint>
#include <functional>
#include <span>

#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "sim/sweeps.h"

namespace orvane {

// What a curve value is: a level in dB or a phase in degrees.
enum class CurveQuantity { kLevel, kPhase };

// Turns a curve value into a screen row. The plot layout knows the rows; the
// sweeps only give the values. The functions below take any callable of this
// shape as a template parameter, so that the mapping is inlined at every
// point; RowOfValue is one such callable for callers that need a single type.
using RowOfValue = std::function<std::uint16_t(CurveQuantity quantity, double value)>;

// The rows of one curve's values, the quantity fixed so that the mapping is
// worked out for it once.
template <CurveQuantity Quantity, class RowOf>
void StoreRowsOf(std::span<const double> values, CurveRows& rows, const RowOf& rowOf) {
    for (int i = 0; i < kGridPoints; ++i) rows[i] = rowOf(Quantity, values[i]);
}

// The rows of every curve the sweep gives (over the graphs' grid): the
// levels of the magnitude curves, the phases of the phase curve. Curves the
// sweep does not give keep their rows.
template <class RowOf>
void StoreCurveRows(const CurveSweep& sweep, CurveStore& store, const RowOf& rowOf) {
    for (const CurveInfo& info : kCurveTable) {
        const bool phase = info.graph == CurveGraph::kPhase;
        const CurveValues& curve = sweep[info.curve];
        const std::span<const double> values = phase ? curve.phase : curve.level;
        if (values.size() < kGridPoints) continue;
        CurveRows& rows = store.Rows(info.curve);
        if (phase) {
            StoreRowsOf<CurveQuantity::kPhase>(values, rows, rowOf);
        } else {
            StoreRowsOf<CurveQuantity::kLevel>(values, rows, rowOf);
        }
    }
}

// The rows of the Drivers, Crossover, Sum and Phase graphs, on the first
// listening angle.
template <class RowOf>
void FrequencySweep(const Design& design, const Analysis& a, CurveStore& store,
                    const RowOf& rowOf) {
    StoreCurveRows(SweepCurves(design, GridSweep(a, kOnAxisGraphs)), store, rowOf);
}

// The rows of the Off Axis graph: the sum at each of the four listening angles.
template <class RowOf>
void OffAxisSweep(const Design& design, const Analysis& a, CurveStore& store, const RowOf& rowOf) {
    StoreCurveRows(SweepCurves(design, GridSweep(a, kOffAxisGraph)), store, rowOf);
}

}  // namespace orvane
