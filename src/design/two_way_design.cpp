#include "design/two_way_design.h"

#include <cmath>

#include "design/crossover_sections.h"
#include "numeric/complex.h"

namespace orvane {

void DesignTwoWayCrossover(TwoWayType type, std::uint16_t order, double dipPeakDb,
                           FilterPolynomial& poly) {
    if (order > 4) return;
    poly[0] = 1.0;
    poly[order] = 1.0;
    const double sqrt2 = std::sqrt(2.0);
    if (type == TwoWayType::kAllPass) {
        // (1+s), (1+s)^2, (1+s)(1+s+s^2), (1+sqrt2 s+s^2)^2
        switch (order) {
            case 2: poly[1] = 2; break;
            case 3: poly[1] = 2; poly[2] = 2; break;
            case 4: poly[1] = 2 * sqrt2; poly[2] = 4; poly[3] = 2 * sqrt2; break;
            default: break;
        }
        return;
    }
    // Compromise: g = 1 at 0 dB gives back the all-pass rows.
    const double g = 1.0 / Power(10.0, dipPeakDb / 20.0);
    switch (order) {
        case 2: poly[1] = 2 * g; break;
        case 3: poly[1] = 1 + 1 / g; poly[2] = 1 + 1 / g; break;
        case 4: {
            const double c = 2 * std::sqrt(1 + g);
            poly[1] = c;
            poly[2] = 2 * (1 + g);
            poly[3] = c;
            break;
        }
        default: break;
    }
}

std::uint16_t LowestTwoWayOrder(TwoWayType type) {
    return type == TwoWayType::kCompromise ? 2 : kLowestCrossoverOrder;
}

bool TwoWayOrderAccepted(TwoWayType type, std::uint16_t order) {
    return CrossoverOrderAccepted(order) && order >= LowestTwoWayOrder(type);
}

bool DipPeakAccepted(double dipPeakDb) {
    return dipPeakDb >= kLeastDipPeakDb && dipPeakDb <= kMostDipPeakDb;
}

std::optional<double> FixedHighPolarity(std::uint16_t order) {
    if (order == 2) return -1.0;
    if (order == 4) return 1.0;
    return std::nullopt;
}

void DeriveTwoWayCrossover(Crossover& xo) {
    if (const std::optional<double> polarity = FixedHighPolarity(xo.order)) {
        xo.twoWayHighPolarity = *polarity;
    }
    DesignTwoWayCrossover(xo.twoWayType, xo.order, xo.twoWayDipPeak, xo.polynomialA);
}

}  // namespace orvane
