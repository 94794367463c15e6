#pragma once

#include <array>

#include "design/crossover_sections.h"
#include "design/filter_polynomial.h"
#include "model/design.h"
#include "numeric/columns.h"
#include "sim/measured_columns.h"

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

// A measured driver takes the place of its model (sim/measured_columns.h).
template <int N>
DriverColumns<N> DriverResponseColumns(const Design& design, const Column<N>& f) {
    const Drivers& d = design.drivers;
    const double reference = ReferenceLevelOf(design).value_or(ReferenceLevel{}).spl;
    auto either = [&](const DriverData& driver, auto modelled) {
        return IsMeasured(driver) ? MeasuredDriverColumn<N>(driver, reference, f) : modelled();
    };
    DriverColumns<N> out;
    // The woofer form asks for the polarity in every mode, so it applies in
    // three-way as it does in two-way.
    out.woofer = either(d.woofer, [&] {
        return DriverBandColumn<N>(d.woofer, d.wooferBoxPoly, d.wooferRollOffPoly, f);
    });
    out.midrange = design.threeWay ? either(d.midrange, [&] {
        return DriverBandColumn<N>(d.midrange, WidenPolynomial(d.midrangeBoxPoly),
                                   d.midrangeRollOffPoly, f);
    })
                                   : ZeroColumn<N>();
    out.tweeter = either(d.tweeter, [&] {
        return DriverBandColumn<N>(d.tweeter, WidenPolynomial(d.tweeterBoxPoly),
                                   d.tweeterRollOffPoly, f);
    });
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
ComplexColumn<N> FactorColumn(const SectionFactor& factor, const Column<N>& f) {
    const Column<N> x = factor.pass == PassBand::kLowPass
                            ? LowPassArgument<N>(f, factor.scale, factor.corner)
                            : HighPassArgument<N>(f, factor.scale, factor.corner);
    const ComplexColumn<N> response = AllPoleColumn<N>(factor.degree, factor.polynomial, x);
    // A gain of 1 would change no bit; skipping it saves a pass.
    return factor.gain == 1.0 ? response : ScaleColumn<N>(factor.gain, response);
}

template <int N>
CrossoverColumns<N> CrossoverResponseColumns(const Design& design, const Column<N>& f) {
    const CrossoverSections xo = DescribeCrossover(design);
    std::array<ComplexColumn<N>, kMostFactors> factors;
    for (int k = 0; k < xo.factorCount; ++k) factors[k] = FactorColumn<N>(xo.factors[k], f);
    CrossoverColumns<N> out;
    // Every design has a woofer and a tweeter section; a two-way design has
    // no band-pass. Each factor is worked once, also when two sections share
    // it, and a product's bits do not depend on which factor comes first.
    if (!design.threeWay) out.bandPass = ZeroColumn<N>();
    for (int s = 0; s < xo.sectionCount; ++s) {
        const CrossoverSection& section = xo.sections[s];
        ComplexColumn<N>& target = section.driver == SectionDriver::kWoofer     ? out.lowPass
                                   : section.driver == SectionDriver::kMidrange ? out.bandPass
                                                                                : out.highPass;
        target = section.factorCount == 1
                     ? factors[section.factors[0]]
                     : ProductColumn<N>(factors[section.factors[0]], factors[section.factors[1]]);
    }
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
