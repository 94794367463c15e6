#pragma once

#include "model/design.h"

namespace orvane {

// Inches of the woofer's vertical distance as asked per foot of
// `wooferHeight`: the Standard two-way layout keeps half the tweeter/woofer
// distance (the listening axis runs midway between them), every other
// layout the whole.
double WooferHeightInchesPerFoot(bool threeWay, bool dAppolito);

// The lengths a layout has no question for are 0: a two-way design has no
// midrange, and the tweeter is the height origin; Standard three-way heights
// run from the midrange, D'Appolito ones from the tweeter.
void ZeroUnusedLengths(bool threeWay, bool dAppolito, Geometry& geometry);

// The listening distance may not be 0, nor put the listener level with a
// driver's acoustic centre (offset + distance = 0): the radiation divides
// by both the axial distance and the path length. The offsets are those of
// `geometry`, the midrange's only in three-way.
bool ListenerDistanceAccepted(double distance, const Geometry& geometry, bool threeWay);

}  // namespace orvane
