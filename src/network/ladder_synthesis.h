#pragma once

#include <string>

#include "network/ladder.h"
#include "network/section_function.h"

namespace orvane::network {

// A ladder normalised to a 1 ohm load and w0 = 1 rad/s, and the constant
// K of what it realises: p^z / D(p) times K. A prototype that could not be
// made with positive elements has ok false and says why.
struct Prototype {
    bool ok = false;
    std::string reason;
    Ladder ladder;
    long double gain = 0.0L;
};

// The ladder whose transfer function, driven by an ideal voltage source and
// loaded by 1 ohm, is K / D(p): the continued fraction of y22 = m/n (the
// even over the odd part of D), every step removing the pole at infinity.
Prototype LowPassPrototype(const Polynomial& d);

// K p^n / D(p), n the degree of D: the low-pass prototype of the reversed
// polynomial, each element turned into its dual by p -> 1/p.
Prototype HighPassPrototype(const Polynomial& d);

// K p^z / D(p) with 0 < z < degree of D: removals at infinity and at the
// origin interleaved. Of the orders that give z zeros at the origin, the one
// whose K is the smallest not below `neededGain` (so that the least is lost
// in a pad); without one, the largest K found, so the caller can say what
// is missing.
Prototype BandPassPrototype(const Polynomial& d, int zerosAtOrigin, long double neededGain);

// The transfer function of a normalised ladder into 1 ohm at the real
// frequency p, by chain matrices.
long double LadderGainAt(const Ladder& ladder, long double p);

// The section's network into a resistive load (ohm): the prototype of its
// kind scaled to the load and the section's frequency, an L-pad for a gain
// below the ladder's, and the polarity.
SectionNetwork SynthesiseSection(const SectionFunction& section, double load);

}  // namespace orvane::network
