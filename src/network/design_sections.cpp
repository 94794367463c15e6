#include "network/design_sections.h"

#include "model/design.h"

namespace orvane::network {

namespace {

std::vector<double> Coefficients(const FilterPolynomial& poly, int n) {
    std::vector<double> c(poly.begin(), poly.begin() + n + 1);
    c[0] = 1.0;  // the leading coefficient is 1 by definition
    return c;
}

// The polynomial read backwards, its new leading coefficient taken as 1 as
// the response computation takes it.
std::vector<double> Reversed(std::vector<double> c) {
    std::vector<double> r(c.rbegin(), c.rend());
    r[0] = 1.0;
    return r;
}

PoleFactor LowPass(std::vector<double> c, double corner) { return {std::move(c), corner, false}; }
PoleFactor HighPass(std::vector<double> c, double corner) { return {std::move(c), corner, true}; }

// Low-pass and high-pass on the same polynomial; the underlaps move the
// low-pass corner down to fc / (1 + u) and the high-pass corner up to
// fc (1 + u).
std::vector<DesignSection> TwoWaySections(const Crossover& xo) {
    const auto a = Coefficients(xo.polynomialA, xo.order);
    const double fc = xo.twoWayFrequency;
    return {
        {Driver::kWoofer, "low-pass", {1.0, {LowPass(a, fc / (1 + xo.twoWayLowUnderlap))}}},
        {Driver::kTweeter, "high-pass",
         {xo.twoWayHighPolarity, {HighPass(a, fc * (1 + xo.twoWayHighUnderlap))}}},
    };
}

// A high-pass on the reversed polynomial at x = wc / s is 1 / D(s / wc)
// times (s / wc)^n, so the band's high-pass factor keeps A reversed as the
// response computation does.
std::vector<DesignSection> ThreeWaySections(const Crossover& xo) {
    const int n = xo.order;
    const auto a = Coefficients(xo.polynomialA, n);
    const auto b = Coefficients(xo.polynomialB, n);
    const double f1 = xo.threeWayLowFrequency;
    const double f2 = xo.threeWayHighFrequency;
    std::vector<DesignSection> sections;
    sections.push_back({Driver::kWoofer, "low-pass", {1.0, {LowPass(a, f1)}}});
    if (xo.threeWayType == ThreeWayType::kParallel) {
        sections.push_back(
            {Driver::kMidrange, "band-pass",
             {xo.threeWayParallelGain, {HighPass(Reversed(a), f1), LowPass(Reversed(a), f2)}}});
        sections.push_back({Driver::kTweeter, "high-pass", {1.0, {HighPass(a, f2)}}});
    } else {
        sections.push_back({Driver::kMidrange, "band-pass",
                            {xo.threeWayBandGain, {HighPass(Reversed(a), f1), LowPass(b, f2)}}});
        sections.push_back({Driver::kTweeter, "high-pass",
                            {xo.threeWayGainRatio * xo.threeWayBandGain,
                             {HighPass(Reversed(a), f1), HighPass(Reversed(b), f2)}}});
    }
    return sections;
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
    const Crossover& xo = design.crossover;
    if (xo.order < 1 || xo.order > 4) return {};
    return design.threeWay ? ThreeWaySections(xo) : TwoWaySections(xo);
}

}  // namespace orvane::network
