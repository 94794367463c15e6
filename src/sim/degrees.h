#pragma once

#include <numbers>

namespace orvane {

inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// A phase in degrees, as the Phase graph and the curve files show it.
inline double PhaseDegrees(double radians) { return radians * kDegreesPerRadian; }

// An angle of the listener in degrees, as the curve files name the
// listening angles and the pattern's directions. Two roundings (times 180,
// then over pi) where PhaseDegrees has one: for about a quarter of the
// pattern's directions the two differ in the last bit, and the files have
// always carried these bits.
inline double AngleDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace orvane
