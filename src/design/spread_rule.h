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

// The smallest high frequency, in steps of the field's last decimal, that
// passes the spread test with this low frequency: what Escape keeps when
// the old pair no longer suits the type and order. None exists for a low
// frequency of 0 (gives false, `highFrequency` unchanged).
bool RaiseHighForSpread(std::uint8_t type, std::uint16_t order, double polarityProduct,
                        double bandPolarity, double lowFrequency, int decimals,
                        double& highFrequency);

}  // namespace orvane
