#include "design/crossover_sections.h"

#include "design/filter_polynomial.h"

namespace orvane {

namespace {

class SectionsBuilder {
public:
    explicit SectionsBuilder(std::uint16_t order) : order_(order) {}

    int Factor(PassBand pass, const FilterPolynomial& poly, bool reversed, double corner,
               double scale = 1.0, double gain = 1.0) {
        SectionFactor f;
        f.pass = pass;
        f.degree = order_;
        f.polynomial = poly;
        if (reversed) ReversePolynomial(order_, poly, f.polynomial);
        f.reversed = reversed;
        f.corner = corner;
        f.scale = scale;
        f.gain = gain;
        out_.factors[out_.factorCount] = f;
        return out_.factorCount++;
    }

    void Section(SectionDriver driver, std::string_view name, int first, int second = -1) {
        CrossoverSection& s = out_.sections[out_.sectionCount++];
        s.driver = driver;
        s.name = name;
        s.factors[s.factorCount++] = first;
        if (second >= 0) s.factors[s.factorCount++] = second;
    }

    CrossoverSections Done() const { return out_; }

private:
    std::uint16_t order_;
    CrossoverSections out_;
};

// Low-pass and high-pass on the same polynomial, each moved by its underlap;
// the high-pass carries its polarity.
CrossoverSections TwoWay(const Crossover& xo) {
    SectionsBuilder b(xo.order);
    const double fc = xo.twoWayFrequency;
    const int low = b.Factor(PassBand::kLowPass, xo.polynomialA, false, fc, 1 + xo.twoWayLowUnderlap);
    const int high = b.Factor(PassBand::kHighPass, xo.polynomialA, false, fc,
                              1 + xo.twoWayHighUnderlap, xo.twoWayHighPolarity);
    b.Section(SectionDriver::kWoofer, "low-pass", low);
    b.Section(SectionDriver::kTweeter, "high-pass", high);
    return b.Done();
}

// A high-pass on the reversed polynomial at x = wc / s is 1 / D(s / wc)
// times (s / wc)^n: the band's high-pass keeps A's poles. The parallel type
// feeds the midrange a band-pass of its own; the cascade feeds the first
// stage's high-pass to both the second stage's low-pass (midrange) and
// high-pass (tweeter).
CrossoverSections ThreeWay(const Crossover& xo) {
    SectionsBuilder b(xo.order);
    const FilterPolynomial& a = xo.polynomialA;
    const double f1 = xo.threeWayLowFrequency;
    const double f2 = xo.threeWayHighFrequency;
    b.Section(SectionDriver::kWoofer, "low-pass", b.Factor(PassBand::kLowPass, a, false, f1));
    if (xo.threeWayType == ThreeWayType::kParallel) {
        const int bandHigh =
            b.Factor(PassBand::kHighPass, a, true, f1, 1.0, xo.threeWayParallelGain);
        const int bandLow = b.Factor(PassBand::kLowPass, a, true, f2);
        b.Section(SectionDriver::kMidrange, "band-pass", bandHigh, bandLow);
        b.Section(SectionDriver::kTweeter, "high-pass", b.Factor(PassBand::kHighPass, a, false, f2));
        return b.Done();
    }
    const FilterPolynomial& second = xo.polynomialB;
    const int stage1High = b.Factor(PassBand::kHighPass, a, true, f1, 1.0, xo.threeWayBandGain);
    const int stage2Low = b.Factor(PassBand::kLowPass, second, false, f2);
    const int stage2High =
        b.Factor(PassBand::kHighPass, second, true, f2, 1.0, xo.threeWayGainRatio);
    b.Section(SectionDriver::kMidrange, "band-pass", stage1High, stage2Low);
    b.Section(SectionDriver::kTweeter, "high-pass", stage1High, stage2High);
    return b.Done();
}

}  // namespace

CrossoverSections DescribeCrossover(const Design& design) {
    return design.threeWay ? ThreeWay(design.crossover) : TwoWay(design.crossover);
}

}  // namespace orvane
