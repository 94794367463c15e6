#pragma once

#include "model/system_parameters.h"
#include "sim/radiation.h"

namespace orvane {

// At frequency f (Hz) and listening angle theta (radians): carries each
// driver's response to the listener for the current layout (threeWay,
// dAppolito, circularBoundary, geometry, piston radii), multiplies it by its
// crossover section and adds the ways. Writes the *AtListener, *DelayPhasor
// and *Acoustic values and acousticSum; outputs a layout does not produce
// keep their earlier values. Reads the driver and crossover results of
// DriverResponses and CrossoverResponses.
void AcousticSum(SystemParameters& sp, double f, double theta);
// The same with the angle's terms worked out once (DirectionOf), for sweeps
// that visit many frequencies at one angle. The direction's boundary is used.
void AcousticSum(SystemParameters& sp, double f, const ListeningDirection& direction);

}  // namespace orvane
