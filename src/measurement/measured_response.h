#pragma once

// A measured response made ready for the sweeps, and what its phase tells.

#include "measurement/log_curve.h"
#include "measurement/measured_points.h"

namespace orvane::measurement {

// How far the minimum phase is worked out beyond a file's ends, in octaves:
// past that its phase is held (it is then near its asymptote, the end
// slope's quarter turns) while the levels go on along the end slopes.
inline constexpr double kPhaseExtensionOctaves = 3.0;

// The response file's levels plus `levelDb`, with its own phase unwrapped
// (`minimumPhase` false; the file must have a phase) or the minimum phase of
// its levels. Levels stay in dB as measured: the caller refers them to its
// reference level.
LogCurve ResponseCurve(const MeasuredPoints& points, bool minimumPhase, double levelDb = 0.0);

// The excess delay of a measured phase in seconds: the least-squares slope,
// against angular frequency, of the measured phase less the minimum phase
// over the file's central octaves (all but its first and last), with the
// sign of a delay (positive: the measurement arrives later than a
// minimum-phase system would). The file must have a phase.
double ExcessDelay(const MeasuredPoints& points);

}  // namespace orvane::measurement
