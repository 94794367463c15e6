#include "design/spread_rule.h"

#include <algorithm>
#include <cmath>

#include "design/three_way_design.h"

namespace orvane {

namespace {

// Minimum spread of one design; `strict` asks for r above the limit, else r
// at least the limit (equality admitted).
struct SpreadLimit {
    double ratio;
    bool strict;
};

SpreadLimit ExactLimit(std::uint16_t order, double polarityProduct) {
    switch (order) {
        case 1: return polarityProduct < 0.0 ? SpreadLimit{2.0, true} : SpreadLimit{1.0, true};
        case 2: return {1.5, false};
        case 3: return {3.0, false};
        default: return {2.0, false};
    }
}

SpreadLimit ParallelLimit(std::uint16_t order, double bandPolarity) {
    switch (order) {
        case 1: return {1.0, true};
        case 2: return {2.0, true};
        case 3: return bandPolarity < 0.0 ? SpreadLimit{3.0, false} : SpreadLimit{2.0, false};
        default: return {1.5, false};
    }
}

SpreadLimit LimitFor(ThreeWayType type, std::uint16_t order, double polarityProduct,
                     double bandPolarity) {
    if (type == ThreeWayType::kExact) return ExactLimit(order, polarityProduct);
    if (type == ThreeWayType::kParallel) return ParallelLimit(order, bandPolarity);
    return {1.0, true};
}

}  // namespace

bool SpreadIsWideEnough(ThreeWayType type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, double highFrequency) {
    if (lowFrequency == 0.0) return false;
    const double r = highFrequency / lowFrequency;
    const SpreadLimit limit = LimitFor(type, order, polarityProduct, bandPolarity);
    return limit.strict ? r > limit.ratio : r >= limit.ratio;
}

bool RaiseHighForSpread(ThreeWayType type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, int decimals,
                        double& highFrequency) {
    if (!(lowFrequency > 0.0) || !std::isfinite(lowFrequency)) return false;
    const double scale = std::pow(10.0, std::max(decimals, 0));
    const SpreadLimit limit = LimitFor(type, order, polarityProduct, bandPolarity);
    // Start a step below the limit and walk up: the test itself decides, so
    // a strict limit and the rounding of the ratio are both honoured, and
    // the value stored is the one the field shows.
    double n = std::max(std::floor(lowFrequency * limit.ratio * scale) - 1.0, 0.0);
    for (int k = 0; k < 4; ++k, n += 1.0) {
        if (SpreadIsWideEnough(type, order, polarityProduct, bandPolarity, lowFrequency,
                               n / scale)) {
            highFrequency = n / scale;
            return true;
        }
    }
    return false;
}

bool SpreadIsWideEnough(const Crossover& xo) {
    return SpreadIsWideEnough(xo.threeWayType, xo.order, StagePolarityProduct(xo),
                              xo.threeWayBandPolarity, xo.threeWayLowFrequency,
                              xo.threeWayHighFrequency);
}

bool RaiseHighForSpread(const Crossover& xo, int decimals, double& highFrequency) {
    return RaiseHighForSpread(xo.threeWayType, xo.order, StagePolarityProduct(xo),
                              xo.threeWayBandPolarity, xo.threeWayLowFrequency, decimals,
                              highFrequency);
}

}  // namespace orvane
