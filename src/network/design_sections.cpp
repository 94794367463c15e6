#include "network/design_sections.h"

#include "model/design.h"

namespace orvane::network {

namespace {

// The factor's polynomial with its leading coefficient taken as 1, as the
// response computation takes it; a reversed polynomial's constant term is
// the design's leading coefficient, taken as 1 too. Entries above the
// degree are not read.
FilterPolynomial Coefficients(const SectionFactor& factor) {
    FilterPolynomial c = factor.polynomial;
    c[0] = 1.0;
    if (factor.reversed) c[factor.degree] = 1.0;
    return c;
}

PoleFactor PoleFactorOf(const SectionFactor& factor) {
    return {Coefficients(factor), factor.degree, factor.ScaledCorner(),
            factor.pass == PassBand::kHighPass};
}

// The section's gain is the product of its factors' shares.
DesignSection SectionOf(const CrossoverSections& xo, const CrossoverSection& s) {
    SectionFunction function;
    for (int k = 0; k < s.factorCount; ++k) {
        const SectionFactor& factor = xo.factors[s.factors[k]];
        function.gain *= factor.gain;
        function.factors.push_back(PoleFactorOf(factor));
    }
    return {s.driver, SectionName(s.driver), std::move(function)};
}

}  // namespace

std::string_view DriverName(Driver driver) {
    switch (driver) {
        case Driver::kWoofer: return "Woofer";
        case Driver::kMidrange: return "Midrange";
        case Driver::kTweeter: return "Tweeter";
    }
    return "";
}

std::vector<DesignSection> DesignSections(const Design& design) {
    if (!CrossoverOrderAccepted(design.crossover.order)) return {};
    const CrossoverSections xo = DescribeCrossover(design);
    std::vector<DesignSection> sections;
    for (int s = 0; s < xo.sectionCount; ++s) sections.push_back(SectionOf(xo, xo.sections[s]));
    return sections;
}

}  // namespace orvane::network
