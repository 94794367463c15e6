#include "design/filter_polynomial.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Shape parameter g of the roll-off poles, by ripple and order. The values
// are fixed design constants, not derived from the ripple in dB.
struct RippleShape {
    std::uint16_t rippleDb;
    double order2, order3, order4;
};
constexpr RippleShape kRippleShapes[] = {
    {kRollOffRipples[0], 1.0, 1.0, 1.0},
    {kRollOffRipples[1], 0.6131, 0.4825, 0.3425},
    {kRollOffRipples[2], 0.4142, 0.299, 0.217},
};

double ShapeParameter(std::uint16_t order, std::uint16_t rippleDb) {
    for (const RippleShape& row : kRippleShapes) {
        if (row.rippleDb != rippleDb) continue;
        if (order == 2) return row.order2;
        if (order == 3) return row.order3;
        return row.order4;
    }
    // The driver form accepts only the ripples of the table; anything else is
    // treated as no ripple rather than reading outside it.
    return 1.0;
}

}  // namespace

void RollOffPolynomial(std::uint16_t order, std::uint16_t rippleDb, FilterPolynomial& poly) {
    const double g = ShapeParameter(order, rippleDb);
    switch (order) {
        case 1:
            poly = {1, 1, 0, 0, 0};
            break;
        case 2:
            poly = {1, 2 * g / std::sqrt(g * g + 1), 1, 0, 0};
            break;
        case 3: {
            const double a = std::pow(g * g + 3, 1.0 / 3.0);
            const double b = std::pow(2 * g, 2.0 / 3.0);
            poly = {1, 2 * b / a, (5 * g * g + 3) / (b * a * a), 1, 0};
            break;
        }
        case 4: {
            const double sqrt2 = std::sqrt(2.0);
            const double m = (g * g * g * g + 6 * g * g + 1) / 8;
            const double k = std::sqrt(4 + 2 * sqrt2);
            const double p = 1 - (1 - g * g) / (2 * sqrt2);
            const double c1 = g * k / std::pow(m, 0.25);
            const double c2 = ((1 + sqrt2) * g * g + 1) / std::sqrt(m);
            const double c3 = c1 * p / std::sqrt(m);
            poly = {1, c1, c2, c3, 1};
            break;
        }
        default:
            break;
    }
}

bool RollOffOrderAccepted(std::uint16_t order) {
    return order >= kLowestRollOffOrder && order <= kHighestRollOffOrder;
}

bool RollOffRippleAccepted(std::uint16_t rippleDb) {
    return std::find(kRollOffRipples.begin(), kRollOffRipples.end(), rippleDb) !=
           kRollOffRipples.end();
}

Complex AllPoleResponse(std::uint16_t n, FilterPolynomial poly, double x) {
    return AllPoleColumn<1>(n, poly, {x}).At(0);
}

void ReversePolynomial(std::uint16_t n, FilterPolynomial source, FilterPolynomial& target) {
    if (n > 4) n = 4;
    for (std::uint16_t k = 0; k <= n; ++k) target[k] = source[n - k];
}

void BandPassResponse(FilterPolynomial highPoly, std::uint16_t highDegree, double f, double fLow,
                      double fHigh, FilterPolynomial lowPoly, std::uint16_t lowDegree,
                      Complex& result) {
    result = BandPassColumn<1>(highPoly, highDegree, {f}, fLow, fHigh, lowPoly, lowDegree).At(0);
}

FilterPolynomial WidenPolynomial(const BoxPolynomial2& poly) {
    return FilterPolynomial{poly[0], poly[1], poly[2], 0.0, 0.0};
}

}  // namespace orvane
