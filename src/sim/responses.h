#pragma once

#include <cstdint>

#include "design/filter_polynomial.h"
#include "model/design.h"
#include "numeric/columns.h"

namespace orvane {

// Each driver alone at each frequency of a column: its low-end (box)
// high-pass in cascade with its upper roll-off, signed by its polarity; the
// midrange 0 in two-way.
template <int N>
struct DriverColumns {
    ComplexColumn<N> woofer, midrange, tweeter;
};

template <int N>
ComplexColumn<N> DriverBandColumn(const DriverData& d, const FilterPolynomial& boxPoly,
                                  const FilterPolynomial& rollOffPoly, const Column<N>& f) {
    return ScaleColumn<N>(d.polarity,
                          BandPassColumn<N>(boxPoly, d.boxOrder, f, d.resonance,
                                            d.rollOffFrequency, rollOffPoly, d.rollOffOrder));
}

template <int N>
DriverColumns<N> DriverResponseColumns(const Design& design, const Column<N>& f) {
    const Drivers& d = design.drivers;
    DriverColumns<N> out;
    // The woofer form asks for the polarity in every mode, so it applies in
    // three-way as it does in two-way.
    out.woofer = DriverBandColumn<N>(d.woofer, d.wooferBoxPoly, d.wooferRollOffPoly, f);
    out.midrange = design.threeWay ? DriverBandColumn<N>(d.midrange, WidenPolynomial(d.midrangeBoxPoly),
                                                         d.midrangeRollOffPoly, f)
                                   : ZeroColumn<N>();
    out.tweeter =
        DriverBandColumn<N>(d.tweeter, WidenPolynomial(d.tweeterBoxPoly), d.tweeterRollOffPoly, f);
    return out;
}

// The crossover sections at each frequency of a column; the band-pass 0 in
// two-way.
template <int N>
struct CrossoverColumns {
    ComplexColumn<N> lowPass, bandPass, highPass;
};

// x = scale * f / corner (a low-pass) or x = -scale * corner / f (the
// high-pass), at every frequency; the operations in the order the sections
// have always used.
template <int N>
Column<N> LowPassArgument(const Column<N>& f, double scale, double corner) {
    Column<N> x;
    for (int j = 0; j < N; ++j) x[j] = f[j] * scale / corner;
    return x;
}
template <int N>
Column<N> HighPassArgument(const Column<N>& f, double scale, double corner) {
    Column<N> x;
    for (int j = 0; j < N; ++j) x[j] = -scale * corner / f[j];
    return x;
}

template <int N>
CrossoverColumns<N> CrossoverResponseColumns(const Design& design, const Column<N>& f) {
    const Crossover& xo = design.crossover;
    const std::uint16_t n = xo.order;
    const FilterPolynomial& polyA = xo.polynomialA;
    CrossoverColumns<N> out;
    if (!design.threeWay) {
        const double fc = xo.twoWayFrequency;
        out.lowPass = AllPoleColumn<N>(n, polyA, LowPassArgument<N>(f, 1 + xo.twoWayLowUnderlap, fc));
        out.highPass = ScaleColumn<N>(
            xo.twoWayHighPolarity,
            AllPoleColumn<N>(n, polyA, HighPassArgument<N>(f, 1 + xo.twoWayHighUnderlap, fc)));
        out.bandPass = ZeroColumn<N>();
        return out;
    }
    const double f1 = xo.threeWayLowFrequency;
    const double f2 = xo.threeWayHighFrequency;
    FilterPolynomial reversedA{};
    ReversePolynomial(n, polyA, reversedA);
    out.lowPass = AllPoleColumn<N>(n, polyA, LowPassArgument<N>(f, 1.0, f1));
    if (xo.threeWayType == ThreeWayType::kParallel) {
        const ComplexColumn<N> bandHigh = ScaleColumn<N>(
            xo.threeWayParallelGain, AllPoleColumn<N>(n, reversedA, HighPassArgument<N>(f, 1.0, f1)));
        out.bandPass = ProductColumn<N>(bandHigh,
                                        AllPoleColumn<N>(n, reversedA, LowPassArgument<N>(f, 1.0, f2)));
        out.highPass = AllPoleColumn<N>(n, polyA, HighPassArgument<N>(f, 1.0, f2));
        return out;
    }
    // Cascade: the first-stage high-pass feeds the second stage's low-pass
    // (midrange) and high-pass (tweeter).
    FilterPolynomial reversedB{};
    ReversePolynomial(n, xo.polynomialB, reversedB);
    const ComplexColumn<N> h1 = ScaleColumn<N>(
        xo.threeWayBandGain, AllPoleColumn<N>(n, reversedA, HighPassArgument<N>(f, 1.0, f1)));
    out.bandPass =
        ProductColumn<N>(h1, AllPoleColumn<N>(n, xo.polynomialB, LowPassArgument<N>(f, 1.0, f2)));
    const ComplexColumn<N> stage2High = ScaleColumn<N>(
        xo.threeWayGainRatio, AllPoleColumn<N>(n, reversedB, HighPassArgument<N>(f, 1.0, f2)));
    out.highPass = ProductColumn<N>(stage2High, h1);
    return out;
}

// The driver and crossover responses at one frequency; the midrange and the
// band-pass 0 in two-way.
struct PointResponses {
    Complex woofer, midrange, tweeter;
    Complex xoLowPass, xoBandPass, xoHighPass;
};

// The frequency of each point and the driver and crossover responses there.
template <int N>
struct ResponseColumns {
    Column<N> frequency;
    ComplexColumn<N> woofer, midrange, tweeter;
    ComplexColumn<N> xoLowPass, xoBandPass, xoHighPass;
    void Set(int i, double f, const PointResponses& r) {
        frequency[i] = f;
        woofer.Set(i, r.woofer);
        midrange.Set(i, r.midrange);
        tweeter.Set(i, r.tweeter);
        xoLowPass.Set(i, r.xoLowPass);
        xoBandPass.Set(i, r.xoBandPass);
        xoHighPass.Set(i, r.xoHighPass);
    }
    PointResponses At(int i) const {
        return {woofer.At(i),    midrange.At(i),   tweeter.At(i),
                xoLowPass.At(i), xoBandPass.At(i), xoHighPass.At(i)};
    }
};

template <int N>
ResponseColumns<N> ResponseColumnsAt(const Design& design, const Column<N>& f) {
    const DriverColumns<N> drivers = DriverResponseColumns<N>(design, f);
    const CrossoverColumns<N> xo = CrossoverResponseColumns<N>(design, f);
    return ResponseColumns<N>{f,           drivers.woofer, drivers.midrange, drivers.tweeter,
                              xo.lowPass, xo.bandPass,    xo.highPass};
}

// Each driver alone and the crossover sections at f (Hz): a column of one
// point, so one point and a sweep of many are worked alike.
PointResponses ResponsesAt(const Design& design, double f);

}  // namespace orvane
