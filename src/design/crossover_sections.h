#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
constexpr bool CrossoverOrderAccepted(std::uint16_t order) {
    return order >= kLowestCrossoverOrder && order <= kHighestCrossoverOrder;
}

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

// The sections of the design's crossover, by its number of ways and type.
// Orders outside 1 to 4 are described as they stand; the evaluators decide.
CrossoverSections DescribeCrossover(const Design& design);

}  // namespace orvane
