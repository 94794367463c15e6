#pragma once

#include <cstdint>

#include "model/design.h"

namespace orvane {

// Whether the ratio r of high to low crossover frequency is wide enough for
// the three-way design of this type and order to be defined. A zero low
// frequency (r infinite or undefined) never passes.
bool SpreadIsWideEnough(ThreeWayType type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, double highFrequency);

// The smallest high frequency, in steps of the field's last decimal, that
// passes the spread test with this low frequency: what Escape keeps when
// the old pair no longer suits the type and order. None exists for a low
// frequency of 0 (gives false, `highFrequency` unchanged).
bool RaiseHighForSpread(ThreeWayType type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, int decimals,
                        double& highFrequency);

// The same for the crossover as the three-way form leaves it before the
// design runs: its type, order, band polarity and frequencies, and the
// polarity product of its stages (StagePolarityProduct).
bool SpreadIsWideEnough(const Crossover& xo);
bool RaiseHighForSpread(const Crossover& xo, int decimals, double& highFrequency);

}  // namespace orvane
