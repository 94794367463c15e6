#include "forms/repeated_question.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/filter_polynomial.h"

namespace orvane {

std::uint16_t NearestInRange(std::uint16_t value, std::uint16_t lowest, std::uint16_t highest) {
    return std::clamp(value, lowest, highest);
}

std::uint16_t NearestRipple(std::uint16_t value) {
    std::uint16_t best = kRollOffRipples[0];
    for (std::uint16_t r : kRollOffRipples) {
        if (std::abs(value - r) < std::abs(value - best)) best = r;
    }
    return best;
}

double NextAcceptedStep(double value, int decimals, const std::function<bool(double)>& accept) {
    // Each value a form refuses this way is one of a handful (0, or minus
    // one of the offsets), so a few steps always find one it takes.
    constexpr int kSteps = 16;
    const double scale = std::pow(10.0, std::max(decimals, 0));
    const double start = std::round(value * scale);
    for (int k = 1; k <= kSteps; ++k) {
        const double candidate = (start + k) / scale;
        if (accept(candidate)) return candidate;
    }
    return value;
}

}  // namespace orvane
