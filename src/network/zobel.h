#pragma once

#include "network/ladder.h"

namespace orvane::network {

// The network across a driver's terminals that cancels the rise of its
// voice-coil impedance Re + s Le: a resistor Re in series with a capacitor
// Le / Re^2, so that the pair shows exactly Re at every frequency. It
// flattens only the voice-coil rise, not the resonance.
struct Zobel {
    double resistance = 0.0;   // ohm
    double capacitance = 0.0;  // farad
};

// Nothing sensible for Re or Le not above 0: both values 0 then.
Zobel ZobelFor(double re, double le);

}  // namespace orvane::network
