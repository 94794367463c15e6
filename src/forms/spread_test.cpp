#include "forms/spread_test.h"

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

SpreadLimit LimitFor(std::uint8_t type, std::uint16_t order, double polarityProduct,
                     double bandPolarity) {
    if (type == kThreeWayExact) return ExactLimit(order, polarityProduct);
    if (type == kThreeWayParallel) return ParallelLimit(order, bandPolarity);
    return {1.0, true};
}

}  // namespace

bool SpreadIsWideEnough(std::uint8_t type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, double highFrequency) {
    if (lowFrequency == 0.0) return false;
    const double r = highFrequency / lowFrequency;
    const SpreadLimit limit = LimitFor(type, order, polarityProduct, bandPolarity);
    return limit.strict ? r > limit.ratio : r >= limit.ratio;
}

}  // namespace orvane
