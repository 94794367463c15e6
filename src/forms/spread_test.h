#pragma once

#include <cstdint>

namespace orvane {

inline constexpr std::uint8_t kThreeWayExact = 0;
inline constexpr std::uint8_t kThreeWayApprox = 1;
inline constexpr std::uint8_t kThreeWayParallel = 2;

// Whether the ratio r of high to low crossover frequency is wide enough for
// the three-way design of this type and order to be defined. A zero low
// frequency (r infinite or undefined) never passes.
bool SpreadIsWideEnough(std::uint8_t type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, double highFrequency);

}  // namespace orvane
