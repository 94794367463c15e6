#include "network/design_sections.h"

#include "model/system_parameters.h"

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
std::vector<DesignSection> TwoWaySections(const SystemParameters& sp) {
    const auto a = Coefficients(sp.xoPolyA, sp.xoOrder);
    const double fc = sp.xo2Frequency;
    return {
        {Driver::kWoofer, "low-pass", {1.0, {LowPass(a, fc / (1 + sp.xo2LowUnderlap))}}},
        {Driver::kTweeter, "high-pass",
         {sp.xo2HighPolarity, {HighPass(a, fc * (1 + sp.xo2HighUnderlap))}}},
    };
}

// A high-pass on the reversed polynomial at x = wc / s is 1 / D(s / wc)
// times (s / wc)^n, so the band's high-pass factor keeps A reversed as the
// response computation does.
std::vector<DesignSection> ThreeWaySections(const SystemParameters& sp) {
    const int n = sp.xoOrder;
    const auto a = Coefficients(sp.xoPolyA, n);
    const auto b = Coefficients(sp.xoPolyB, n);
    const double f1 = sp.xo3LowFrequency;
    const double f2 = sp.xo3HighFrequency;
    std::vector<DesignSection> sections;
    sections.push_back({Driver::kWoofer, "low-pass", {1.0, {LowPass(a, f1)}}});
    if (sp.xo3Type == 2) {
        sections.push_back({Driver::kMidrange, "band-pass",
                            {sp.xo3ParallelGain, {HighPass(Reversed(a), f1), LowPass(Reversed(a), f2)}}});
        sections.push_back({Driver::kTweeter, "high-pass", {1.0, {HighPass(a, f2)}}});
    } else {
        sections.push_back({Driver::kMidrange, "band-pass",
                            {sp.xo3BandGain, {HighPass(Reversed(a), f1), LowPass(b, f2)}}});
        sections.push_back({Driver::kTweeter, "high-pass",
                            {sp.xo3GainRatio * sp.xo3BandGain,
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

std::vector<DesignSection> DesignSections(const SystemParameters& sp) {
    if (sp.xoOrder < 1 || sp.xoOrder > 4) return {};
    if (sp.threeWay == 0) return TwoWaySections(sp);
    if (sp.threeWay == 1 && sp.xo3Type <= 2) return ThreeWaySections(sp);
    return {};
}

}  // namespace orvane::network
