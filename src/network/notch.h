#pragma once

#include "network/driver_impedance.h"

namespace orvane::network {

// The network across a driver's terminals that cancels its resonance peak: a
// series R, L and C tuned to the circuit's resonance. With the motional
// admittance Ym of Res || Lces || Cmes, the branch Re + Re^2 Ym in parallel
// with Re + 1/Ym is exactly Re, so R = Re (1 + Qes / Qms), L = Re^2 Cmes =
// Re Qes / ws and C = Lces / Re^2 = 1 / (ws Qes Re). It leaves the voice
// coil's inductance (the Zobel's work) and a vented box's second peak alone.
struct Notch {
    double resistance = 0.0;   // ohm
    double inductance = 0.0;   // henry
    double capacitance = 0.0;  // farad
};

Notch NotchFor(const DriverCircuit& circuit);

}  // namespace orvane::network
