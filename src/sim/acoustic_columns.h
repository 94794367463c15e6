#pragma once

// The acoustic sum of many listening points at once, one column per
// quantity (numeric/columns.h): the same values, point by point, as the sum
// of one point.
#include <array>

#include "model/design.h"
#include "numeric/complex.h"
#include "numeric/columns.h"
#include "sim/radiation.h"
#include "sim/responses.h"

namespace orvane {

// The paths to the listener in one direction of every driver the layout
// places: the woofer and midrange each once, or as a pair above and below the
// axis (D'Appolito), and the tweeter once. Paths a layout does not use are
// left at their defaults.
struct ListenerPaths {
    DriverPath woofer;
    DriverPath wooferLower;
    DriverPath midrange;
    DriverPath midrangeLower;
    DriverPath tweeter;
};

template <int N>
struct ListenerPathColumns {
    PathColumn<N> woofer, wooferLower, midrange, midrangeLower, tweeter;
    void Set(int i, const ListenerPaths& p) {
        woofer.Set(i, p.woofer);
        wooferLower.Set(i, p.wooferLower);
        midrange.Set(i, p.midrange);
        midrangeLower.Set(i, p.midrangeLower);
        tweeter.Set(i, p.tweeter);
    }
};

// Where the layout places each driver: the acoustic centre's distance
// behind the baffle and below the listening axis, for the woofer and
// midrange once or as a pair above and below the axis (D'Appolito), and the
// tweeter once. A placement the layout does not use is not placed.
struct Placement {
    bool placed = false;
    double behind = 0.0;  // feet
    double below = 0.0;   // feet
};
struct Placements {
    Placement woofer, wooferLower, midrange, midrangeLower, tweeter;
};
Placements PlacementsOf(const Design& design);

template <int N>
PathColumn<N> PathColumnOfPlacement(const Placement& p,
                                    const std::array<ListeningDirection, N>& directions, double d) {
    if (!p.placed) {
        PathColumn<N> unused;
        for (int i = 0; i < N; ++i) unused.Set(i, DriverPath{});
        return unused;
    }
    return PathColumnOf<N>(directions, p.behind, p.below, d);
}

// Every placement's path in each of the directions.
template <int N>
ListenerPathColumns<N> PathColumnsOf(const Design& design,
                                     const std::array<ListeningDirection, N>& directions) {
    const Placements p = PlacementsOf(design);
    const double d = design.geometry.listenerDistance;
    ListenerPathColumns<N> paths;
    paths.woofer = PathColumnOfPlacement<N>(p.woofer, directions, d);
    paths.wooferLower = PathColumnOfPlacement<N>(p.wooferLower, directions, d);
    paths.midrange = PathColumnOfPlacement<N>(p.midrange, directions, d);
    paths.midrangeLower = PathColumnOfPlacement<N>(p.midrangeLower, directions, d);
    paths.tweeter = PathColumnOfPlacement<N>(p.tweeter, directions, d);
    return paths;
}

// What the acoustic sum works out at each point: each driver carried to the
// listener, its delay phasor, its part through its crossover section, and
// the sum. Columns a layout does not produce are left unset (AcousticPointOf
// does not look at them).
template <int N>
struct AcousticColumns {
    ComplexColumn<N> wooferAtListener, midrangeAtListener, tweeterAtListener;
    ComplexColumn<N> wooferDelayPhasor, midrangeDelayPhasor, tweeterDelayPhasor;
    ComplexColumn<N> wooferAcoustic, midrangeAcoustic, tweeterAcoustic;
    ComplexColumn<N> sum;
};

// A pair placed symmetrically about the axis: the mean of both.
template <int N>
ComplexColumn<N> MeanColumn(const ComplexColumn<N>& x, const ComplexColumn<N>& y) {
    ComplexColumn<N> mean;
    for (int i = 0; i < N; ++i) mean.Set(i, ComplexScale(0.5, ComplexAdd(x.At(i), y.At(i))));
    return mean;
}

// The plain complex sum of the ways' values; the midrange only in three-way,
// where two-way has none (adding its zero would still turn a -0 into +0).
template <int N>
ComplexColumn<N> WaysSumColumn(const Design& design, const ComplexColumn<N>& low,
                               const ComplexColumn<N>& mid, const ComplexColumn<N>& high) {
    ComplexColumn<N> sum;
    for (int i = 0; i < N; ++i) {
        const Complex lowMid = design.threeWay ? ComplexAdd(low.At(i), mid.At(i)) : low.At(i);
        sum.Set(i, ComplexAdd(lowMid, high.At(i)));
    }
    return sum;
}

// Carries each driver's response to the listener for the current layout
// (threeWay, dAppolito, geometry as the paths give it, piston radii),
// multiplies it by its crossover section and adds the ways.
template <int N>
AcousticColumns<N> AcousticSumColumns(const Design& design, const ResponseColumns<N>& r,
                                      const ListenerPathColumns<N>& p) {
    const double rhoW = design.drivers.woofer.pistonRadius;
    const double rhoM = design.drivers.midrange.pistonRadius;
    const double rhoT = design.drivers.tweeter.pistonRadius;
    const Column<N>& f = r.frequency;
    AcousticColumns<N> out;

    const CarriedColumns<N> tweeter = CarryAlongColumn<N>(p.tweeter, f, rhoT, r.tweeter);
    out.tweeterAtListener = tweeter.carried;
    out.tweeterDelayPhasor = tweeter.delayPhasor;
    if (!design.dAppolito) {
        const CarriedColumns<N> woofer = CarryAlongColumn<N>(p.woofer, f, rhoW, r.woofer);
        out.wooferAtListener = woofer.carried;
        out.wooferDelayPhasor = woofer.delayPhasor;
        if (design.threeWay) {
            const CarriedColumns<N> mid = CarryAlongColumn<N>(p.midrange, f, rhoM, r.midrange);
            out.midrangeAtListener = mid.carried;
            out.midrangeDelayPhasor = mid.delayPhasor;
        }
    } else {
        const CarriedColumns<N> upper = CarryAlongColumn<N>(p.woofer, f, rhoW, r.woofer);
        const CarriedColumns<N> lower = CarryAlongColumn<N>(p.wooferLower, f, rhoW, r.woofer);
        out.wooferAtListener = MeanColumn<N>(upper.carried, lower.carried);
        // A mean, no longer of unit length; kept in two-way only.
        out.wooferDelayPhasor = MeanColumn<N>(upper.delayPhasor, lower.delayPhasor);
        if (design.threeWay) {
            const CarriedColumns<N> midUpper = CarryAlongColumn<N>(p.midrange, f, rhoM, r.midrange);
            const CarriedColumns<N> midLower =
                CarryAlongColumn<N>(p.midrangeLower, f, rhoM, r.midrange);
            out.midrangeAtListener = MeanColumn<N>(midUpper.carried, midLower.carried);
        }
    }

    out.wooferAcoustic = ProductColumn<N>(out.wooferAtListener, r.xoLowPass);
    out.tweeterAcoustic = ProductColumn<N>(out.tweeterAtListener, r.xoHighPass);
    out.midrangeAcoustic = design.threeWay
                               ? ProductColumn<N>(out.midrangeAtListener, r.xoBandPass)
                               : ZeroColumn<N>();
    out.sum = WaysSumColumn<N>(design, out.wooferAcoustic, out.midrangeAcoustic,
                               out.tweeterAcoustic);
    return out;
}

// One point of the acoustic sum, as AcousticColumns holds it: the values a
// layout does not produce are 0.
struct AcousticPoint {
    Complex wooferAtListener, midrangeAtListener, tweeterAtListener;
    Complex wooferDelayPhasor, midrangeDelayPhasor, tweeterDelayPhasor;
    Complex wooferAcoustic, midrangeAcoustic, tweeterAcoustic;
    Complex sum;
};

// Point i of the columns, reading only the columns the layout produces.
template <int N>
AcousticPoint AcousticPointOf(const Design& design, const AcousticColumns<N>& c, int i) {
    AcousticPoint p;
    p.wooferAtListener = c.wooferAtListener.At(i);
    p.tweeterAtListener = c.tweeterAtListener.At(i);
    p.tweeterDelayPhasor = c.tweeterDelayPhasor.At(i);
    if (design.threeWay) p.midrangeAtListener = c.midrangeAtListener.At(i);
    // The woofer and midrange pairs' phasors are not kept in three-way: the
    // phase graph of that layout is referred to the tweeter.
    if (!design.dAppolito || !design.threeWay) p.wooferDelayPhasor = c.wooferDelayPhasor.At(i);
    if (design.threeWay && !design.dAppolito) p.midrangeDelayPhasor = c.midrangeDelayPhasor.At(i);
    p.wooferAcoustic = c.wooferAcoustic.At(i);
    p.midrangeAcoustic = c.midrangeAcoustic.At(i);
    p.tweeterAcoustic = c.tweeterAcoustic.At(i);
    p.sum = c.sum.At(i);
    return p;
}

}  // namespace orvane
