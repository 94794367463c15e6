#pragma once

#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "sim/radiation.h"

namespace orvane {

// The paths to the listener in one direction of every driver the layout
// places: the woofer and midrange each once, or as a pair above and below the
// axis (D'Appolito), and the tweeter once. Paths a layout does not use are
// left at their defaults.
struct ListenerPaths {
    DriverPath woofer;
    DriverPath wooferLower;
    DriverPath midrange;
    DriverPath midrangeLower;
    DriverPath tweeter;
};

// Worked out once per listening direction, for sweeps that visit many
// frequencies at one angle. The direction's boundary is used.
ListenerPaths PathsOf(const Design& design, const ListeningDirection& direction);

// At frequency f (Hz) and listening angle theta (radians): carries each
// driver's response to the listener for the current layout (threeWay,
// dAppolito, circularBoundary, geometry, piston radii), multiplies it by its
// crossover section and adds the ways. Writes the *AtListener, *DelayPhasor
// and *Acoustic values and acousticSum; outputs a layout does not produce
// keep their earlier values. Reads the driver and crossover results of
// DriverResponses and CrossoverResponses.
void AcousticSum(const Design& design, double f, double theta, Analysis& a);
// The same along paths made by PathsOf for the current layout.
void AcousticSum(const Design& design, double f, const ListenerPaths& paths, Analysis& a);

}  // namespace orvane
