#pragma once

// The units the forms ask in against the units the design record keeps. The
// forms and the design files convert with the same factor, so a value typed
// into a form and the same value read from a file are the same bits.
namespace orvane {

// Lengths on the baffle: asked in inches, kept in feet.
inline constexpr double kInchesPerFoot = 12.0;
// Underlaps: asked in percent, kept as a fraction.
inline constexpr double kPercentPerFraction = 100.0;
// The piston: asked as its diameter in inches, kept as its radius in feet.
inline constexpr double kDiameterInchesPerRadiusFoot = 24.0;

}  // namespace orvane
