#pragma once

// A driver's impedance at its terminals from its electrical data, by the
// textbook equivalent circuits of a moving-coil driver: the voice coil's
// resistance Re and inductance Le in series with the motional impedance,
// which near resonance is a parallel resonance Res || Lces || Cmes (the
// mechanical losses, the suspension's compliance and the moving mass seen
// from the electrical side). In a vented box the box's compliance, the port's
// mass and the box's losses reflect as one more branch across it.
//
// Sources: R. H. Small, "Direct-Radiator Loudspeaker System Analysis",
// JAES 20 (1972) for the free-air driver; "Closed-Box Loudspeaker Systems",
// JAES 20 (1972) for the closed box (the same circuit at the in-box
// resonance fc with Qec and Qmc); "Vented-Box Loudspeaker Systems", JAES 21
// (1973) for the vented box (Lceb = Lces / alpha, Cmep tuned with it to Fb,
// Rel from QL = wb Cab Ral).

#include <complex>

namespace orvane::network {

// A driver's electrical data in SI units: the voice coil's resistance (ohm)
// and inductance (henry), and the electrical and mechanical Q at the
// resonance the circuit is made for.
struct ElectricalData {
    double re = 0.0;
    double le = 0.0;
    double qes = 0.0;
    double qms = 0.0;

    friend bool operator==(const ElectricalData&, const ElectricalData&) = default;
};

// The vented box as the woofer's fields hold it: tuning frequency (Hz),
// compliance ratio alpha = Vas / Vb and the box losses QL.
struct VentedBox {
    double fb = 0.0;
    double alpha = 0.0;
    double ql = 0.0;
};

// The elements of one equivalent circuit (ohm, henry, farad). In a vented
// box the branch Lceb + Rel + Cmep (in series) lies across the motional
// parallel resonance; otherwise `vented` is false and they are not read.
struct DriverCircuit {
    double re = 0.0;
    double le = 0.0;
    double res = 0.0;
    double lces = 0.0;
    double cmes = 0.0;
    bool vented = false;
    double lceb = 0.0;
    double rel = 0.0;
    double cmep = 0.0;
    // The resonance the circuit was made at and its Qs (the notch's data).
    double resonanceHz = 0.0;
    double qes = 0.0;
    double qms = 0.0;
};

// A driver in free air (or a midrange or tweeter in its own chamber) at its
// resonance fs: Res = Re Qms / Qes, Cmes = Qes / (ws Re), Lces = Re / (ws Qes).
DriverCircuit FreeAirCircuit(const ElectricalData& data, double fs);

// A closed box: the free-air circuit at the in-box resonance fc with the
// in-box Qec and Qmc (the box's compliance is in parallel with the
// suspension's in Lces, so one parallel resonance at fc remains).
DriverCircuit ClosedBoxCircuit(const ElectricalData& inBox, double fc);

// A vented box: the free-air circuit at fs with the free-air Qes and Qms,
// and across it Lceb = Lces / alpha (the box's compliance), Cmep =
// 1 / (wb^2 Lceb) (the port's mass, tuned with the box to Fb) and
// Rel = wb Lceb / QL (the box losses, from QL = wb Cab Ral). An alpha not
// above 0 (a Vas of 0) leaves the free-air circuit.
DriverCircuit VentedBoxCircuit(const ElectricalData& freeAir, double fs, const VentedBox& box);

// The impedance at the terminals at f (Hz).
std::complex<double> CircuitImpedance(const DriverCircuit& circuit, double f);

}  // namespace orvane::network
