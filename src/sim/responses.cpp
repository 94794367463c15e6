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

void DriverResponses(SystemParameters& sp, double f) {
    if (sp.threeWay > 1) return;
    // The woofer form asks for the polarity in every mode, so it applies in
    // three-way as it does in two-way.
    sp.wooferResponse = DriverBand(sp.woofer, sp.wooferBoxPoly, sp.wooferRollOffPoly, f);
    sp.midrangeResponse = sp.threeWay == 1 ? DriverBand(sp.midrange, WidenPolynomial(sp.midrangeBoxPoly),
                                                        sp.midrangeRollOffPoly, f)
                                           : Complex{0.0, 0.0};
    sp.tweeterResponse =
        DriverBand(sp.tweeter, WidenPolynomial(sp.tweeterBoxPoly), sp.tweeterRollOffPoly, f);
}

void CrossoverResponses(SystemParameters& sp, double f) {
    const std::uint16_t n = sp.xoOrder;
    const FilterPolynomial& a = sp.xoPolyA;
    if (sp.threeWay == 0) {
        const double fc = sp.xo2Frequency;
        sp.xoLowPass = AllPoleResponse(n, a, f * (1 + sp.xo2LowUnderlap) / fc);
        sp.xoHighPass = ComplexScale(sp.xo2HighPolarity,
                                     AllPoleResponse(n, a, -(1 + sp.xo2HighUnderlap) * fc / f));
        sp.xoBandPass = Complex{0.0, 0.0};
        return;
    }
    if (sp.threeWay != 1 || sp.xo3Type > 2) return;

    const double f1 = sp.xo3LowFrequency;
    const double f2 = sp.xo3HighFrequency;
    FilterPolynomial reversedA{};
    ReversePolynomial(n, a, reversedA);
    sp.xoLowPass = AllPoleResponse(n, a, f / f1);
    if (sp.xo3Type == 2) {
        const Complex bandHigh = ComplexScale(sp.xo3ParallelGain, AllPoleResponse(n, reversedA, -f1 / f));
        sp.xoBandPass = ComplexMul(bandHigh, AllPoleResponse(n, reversedA, f / f2));
        sp.xoHighPass = AllPoleResponse(n, a, -f2 / f);
        return;
    }
    // Cascade: the first-stage high-pass feeds the second stage's low-pass
    // (midrange) and high-pass (tweeter).
    FilterPolynomial reversedB{};
    ReversePolynomial(n, sp.xoPolyB, reversedB);
    const Complex h1 = ComplexScale(sp.xo3BandGain, AllPoleResponse(n, reversedA, -f1 / f));
    sp.xoBandPass = ComplexMul(h1, AllPoleResponse(n, sp.xoPolyB, f / f2));
    const Complex stage2High = ComplexScale(sp.xo3GainRatio, AllPoleResponse(n, reversedB, -f2 / f));
    sp.xoHighPass = ComplexMul(stage2High, h1);
}

}  // namespace orvane
