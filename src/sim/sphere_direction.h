#pragma once

// Directions all round the speaker, on the sphere of the listening distance
// around the point the listening axis starts from, whatever the Boundary
// setting: the line of the Linear boundary cannot reach 90 degrees and
// beyond.

#include "sim/radiation.h"

namespace orvane {

// The listener tilted `vertical` radians up from the axis in the drivers'
// vertical plane, then turned `horizontal` radians about the vertical axis:
// at D (cos v cos h) in front of the baffle, D sin v above the axis and
// D (cos v sin h) to the side. (h, 0) is the horizontal orbit and (0, v) the
// vertical one, which passes over the top to the back beyond 90 degrees;
// (0, v) is the Circular boundary's direction of angle v, to the last bit.
ListeningDirection SphereDirection(double horizontal, double vertical);

// The same in degrees.
ListeningDirection SphereDirectionDegrees(double horizontal, double vertical);

}  // namespace orvane
