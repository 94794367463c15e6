#include "design/crossover_sections.h"

#include "design/filter_polynomial.h"

namespace orvane {

namespace {

SectionFactor Factor(PassBand pass, std::uint16_t degree, const FilterPolynomial& poly,
                     bool reversed, double corner, double scale = 1.0, double gain = 1.0) {
    SectionFactor f{pass, degree, poly, reversed, corner, scale, gain};
    if (reversed) ReversePolynomial(degree, poly, f.polynomial);
    return f;
}

CrossoverSection Section(SectionDriver driver, int first, int second = -1) {
    if (second < 0) return {driver, 1, {first, 0}};
    return {driver, 2, {first, second}};
}

// Low-pass and high-pass on the same polynomial, each moved by its underlap;
// the high-pass carries its polarity.
CrossoverSections TwoWaySections(const Crossover& xo) {
    const std::uint16_t n = xo.order;
    const double fc = xo.twoWayFrequency;
    return {2,
            {Factor(PassBand::kLowPass, n, xo.polynomialA, false, fc, 1 + xo.twoWayLowUnderlap),
             Factor(PassBand::kHighPass, n, xo.polynomialA, false, fc, 1 + xo.twoWayHighUnderlap,
                    xo.twoWayHighPolarity)},
            2,
            {Section(SectionDriver::kWoofer, 0), Section(SectionDriver::kTweeter, 1)}};
}

// A high-pass on the reversed polynomial at x = wc / s is 1 / D(s / wc)
// times (s / wc)^n: the band's high-pass keeps A's poles. The parallel type
// feeds the midrange a band-pass of its own (A backwards at both corners)
// and the tweeter A's high-pass; the cascade feeds the first stage's
// high-pass to both the second stage's low-pass (midrange) and high-pass
// (tweeter).
CrossoverSections ThreeWaySections(const Crossover& xo) {
    const std::uint16_t n = xo.order;
    const FilterPolynomial& a = xo.polynomialA;
    const double f1 = xo.threeWayLowFrequency;
    const double f2 = xo.threeWayHighFrequency;
    const bool parallel = xo.threeWayType == ThreeWayType::kParallel;
    const FilterPolynomial& second = parallel ? a : xo.polynomialB;
    return {4,
            {Factor(PassBand::kLowPass, n, a, false, f1),
             Factor(PassBand::kHighPass, n, a, true, f1, 1.0,
                    parallel ? xo.threeWayParallelGain : xo.threeWayBandGain),
             Factor(PassBand::kLowPass, n, second, parallel, f2),
             parallel ? Factor(PassBand::kHighPass, n, a, false, f2)
                      : Factor(PassBand::kHighPass, n, second, true, f2, 1.0,
                               xo.threeWayGainRatio)},
            3,
            {Section(SectionDriver::kWoofer, 0), Section(SectionDriver::kMidrange, 1, 2),
             parallel ? Section(SectionDriver::kTweeter, 3)
                      : Section(SectionDriver::kTweeter, 1, 3)}};
}

}  // namespace

CrossoverSections DescribeCrossover(const Design& design) {
    return design.threeWay ? ThreeWaySections(design.crossover) : TwoWaySections(design.crossover);
}

}  // namespace orvane
