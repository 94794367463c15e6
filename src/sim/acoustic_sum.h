#pragma once

#include "model/design.h"
#include "sim/acoustic_columns.h"
#include "sim/radiation.h"
#include "sim/responses.h"

namespace orvane {

// Worked out once per listening direction, for sweeps that visit many
// frequencies at one angle. The direction's boundary is used.
ListenerPaths PathsOf(const Design& design, const ListeningDirection& direction);
// The same for listening angle theta (radians) on the design's boundary.
ListenerPaths PathsAtAngle(const Design& design, double theta);

// At frequency f (Hz) and listening angle theta (radians): carries each
// driver's response to the listener for the current layout (threeWay,
// dAppolito, circularBoundary, geometry, piston radii), multiplies it by its
// crossover section and adds the ways.
AcousticPoint AcousticSum(const Design& design, double f, double theta, const PointResponses& r);
// The same along paths made by PathsOf for the current layout: a column of
// one point (AcousticSumColumns), so one point and a sweep of many are worked
// alike.
AcousticPoint AcousticSum(const Design& design, double f, const ListenerPaths& paths,
                          const PointResponses& r);

}  // namespace orvane
