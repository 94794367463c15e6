#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "design/filter_polynomial.h"
#include "model/design.h"
#include "numeric/polynomial.h"

namespace orvane {

// The crossover as a set of all-pole factors and the sections built from
// them: which polynomial each factor takes (and whether backwards), low- or
// high-pass, its corner and underlap scale, the share of the gain it
// carries, and which factors feed which driver. The response sweep and the
// network synthesis both evaluate this one description, each with its own
// arithmetic.

// A crossover's order is 1 to 4: the polynomials hold five coefficients.
inline constexpr std::uint16_t kLowestCrossoverOrder = 1;
inline constexpr std::uint16_t kHighestCrossoverOrder = 4;

enum class SectionDriver : std::uint8_t { kWoofer, kMidrange, kTweeter };

// What the section feeding a driver is: "low-pass" (woofer), "band-pass"
// (midrange) or "high-pass" (tweeter).
constexpr std::string_view SectionName(SectionDriver driver) {
    switch (driver) {
        case SectionDriver::kWoofer: return "low-pass";
        case SectionDriver::kMidrange: return "band-pass";
        case SectionDriver::kTweeter: return "high-pass";
    }
    return "";
}

enum class PassBand : std::uint8_t { kLowPass, kHighPass };

// 1 / D(x) with x = f * scale / corner (low-pass) or x = -scale * corner / f
// (high-pass), times `gain`. D is `polynomial` of `degree`, highest power
// first, index 0 taken as 1; `reversed` says it is the design's polynomial
// read backwards (its constant term then is the design's leading
// coefficient). A two-way underlap u gives scale 1 + u: the low-pass corner
// moves down to corner / (1 + u), the high-pass corner up to corner (1 + u).
struct SectionFactor {
    PassBand pass = PassBand::kLowPass;
    std::uint16_t degree = 0;
    FilterPolynomial polynomial{};
    bool reversed = false;
    double corner = 0.0;  // Hz
    double scale = 1.0;
    double gain = 1.0;

    // The corner the factor has once its underlap scale is applied.
    double ScaledCorner() const {
        return pass == PassBand::kLowPass ? corner / scale : corner * scale;
    }
};

inline constexpr int kMostFactors = 4;
inline constexpr int kMostSections = 3;
inline constexpr int kMostFactorsPerSection = 2;

// A section: the product of factors (indices into CrossoverSections::factors)
// feeding one driver. A factor two sections share (the first stage of the
// cascade) is one factor, evaluated once.
struct CrossoverSection {
    SectionDriver driver = SectionDriver::kWoofer;
    int factorCount = 0;
    std::array<int, kMostFactorsPerSection> factors{};
};

// Two sections (woofer, tweeter) for a two-way design, three (woofer,
// midrange, tweeter) for a three-way one.
struct CrossoverSections {
    int factorCount = 0;
    std::array<SectionFactor, kMostFactors> factors{};
    int sectionCount = 0;
    std::array<CrossoverSection, kMostSections> sections{};
};

// The sweeps describe the crossover at every block of frequencies, so the
// description is made in the header, where the column kernels inline it.
namespace crossover_sections_detail {

inline SectionFactor Factor(PassBand pass, std::uint16_t degree, const FilterPolynomial& poly,
                            bool reversed, double corner, double scale = 1.0,
                            double gain = 1.0) {
    SectionFactor f{pass, degree, poly, reversed, corner, scale, gain};
    if (reversed) ReversePolynomial(degree, poly, f.polynomial);
    return f;
}

inline CrossoverSection Section(SectionDriver driver, int first, int second = -1) {
    if (second < 0) return {driver, 1, {first, 0}};
    return {driver, 2, {first, second}};
}

// Low-pass and high-pass on the same polynomial, each moved by its underlap;
// the high-pass carries its polarity.
inline CrossoverSections TwoWaySections(const Crossover& xo) {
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
inline CrossoverSections ThreeWaySections(const Crossover& xo) {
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

}  // namespace crossover_sections_detail

// The sections of the design's crossover, by its number of ways and type.
// Orders outside 1 to 4 are described as they stand; the evaluators decide.
inline CrossoverSections DescribeCrossover(const Design& design) {
    using namespace crossover_sections_detail;
    return design.threeWay ? ThreeWaySections(design.crossover) : TwoWaySections(design.crossover);
}

}  // namespace orvane
