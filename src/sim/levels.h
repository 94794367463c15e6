#pragma once

#include "numeric/complex.h"

namespace orvane {

// Level given to an exactly zero value, which has no logarithm: far enough
// below every scale that its row lies under the graph, yet finite.
inline constexpr double kDecibelFloor = -300.0;

// 10 * log10(re^2 + im^2), in dB re 1, never below kDecibelFloor.
double Decibels(Complex z);

// The same of a squared magnitude (a power), and back.
double PowerDecibels(double power);
double DecibelsToPower(double db);

}  // namespace orvane
