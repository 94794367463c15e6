#include "sim/responses.h"

#include "design/filter_polynomial.h"

namespace orvane {

namespace {

// Low-end high-pass on the box polynomial at the driver's resonance, in
// cascade with the upper roll-off, signed by the connection polarity.
Complex DriverBand(const DriverData& d, const FilterPolynomial& boxPoly,
                   const FilterPolynomial& rollOffPoly, double f) {
    Complex band;
    BandPassResponse(boxPoly, d.boxOrder, f, d.resonance, d.rollOffFrequency, rollOffPoly,
                     d.rollOffOrder, band);
    return ComplexScale(d.polarity, band);
}

}  // namespace

void DriverResponses(const Design& design, double f, Analysis& a) {
    const Drivers& d = design.drivers;
    // The woofer form asks for the polarity in every mode, so it applies in
    // three-way as it does in two-way.
    a.wooferResponse = DriverBand(d.woofer, d.wooferBoxPoly, d.wooferRollOffPoly, f);
    a.midrangeResponse =
        design.threeWay
            ? DriverBand(d.midrange, WidenPolynomial(d.midrangeBoxPoly), d.midrangeRollOffPoly, f)
            : Complex{0.0, 0.0};
    a.tweeterResponse =
        DriverBand(d.tweeter, WidenPolynomial(d.tweeterBoxPoly), d.tweeterRollOffPoly, f);
}

void CrossoverResponses(const Design& design, double f, Analysis& a) {
    const Crossover& xo = design.crossover;
    const std::uint16_t n = xo.xoOrder;
    const FilterPolynomial& polyA = xo.xoPolyA;
    if (!design.threeWay) {
        const double fc = xo.xo2Frequency;
        a.xoLowPass = AllPoleResponse(n, polyA, f * (1 + xo.xo2LowUnderlap) / fc);
        a.xoHighPass = ComplexScale(xo.xo2HighPolarity,
                                    AllPoleResponse(n, polyA, -(1 + xo.xo2HighUnderlap) * fc / f));
        a.xoBandPass = Complex{0.0, 0.0};
        return;
    }
    const double f1 = xo.xo3LowFrequency;
    const double f2 = xo.xo3HighFrequency;
    FilterPolynomial reversedA{};
    ReversePolynomial(n, polyA, reversedA);
    a.xoLowPass = AllPoleResponse(n, polyA, f / f1);
    if (xo.xo3Type == ThreeWayType::kParallel) {
        const Complex bandHigh =
            ComplexScale(xo.xo3ParallelGain, AllPoleResponse(n, reversedA, -f1 / f));
        a.xoBandPass = ComplexMul(bandHigh, AllPoleResponse(n, reversedA, f / f2));
        a.xoHighPass = AllPoleResponse(n, polyA, -f2 / f);
        return;
    }
    // Cascade: the first-stage high-pass feeds the second stage's low-pass
    // (midrange) and high-pass (tweeter).
    FilterPolynomial reversedB{};
    ReversePolynomial(n, xo.xoPolyB, reversedB);
    const Complex h1 = ComplexScale(xo.xo3BandGain, AllPoleResponse(n, reversedA, -f1 / f));
    a.xoBandPass = ComplexMul(h1, AllPoleResponse(n, xo.xoPolyB, f / f2));
    const Complex stage2High =
        ComplexScale(xo.xo3GainRatio, AllPoleResponse(n, reversedB, -f2 / f));
    a.xoHighPass = ComplexMul(stage2High, h1);
}

}  // namespace orvane
