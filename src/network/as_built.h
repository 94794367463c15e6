#pragma once

// The crossover as built: each section's ladder solved by nodal analysis at
// every frequency into its driver's real impedance, with the parts' losses
// and the compensation across the driver. A plain function of values (the
// part values and the loads in, each way's voltage, their sum and the
// amplifier's load out), with no state: it may be called many times and
// from several threads at once.

#include <complex>
#include <span>
#include <vector>

#include "network/ladder.h"

namespace orvane::network {

// A branch across a driver's terminals: R, L and C in series (an L of 0 is
// left out, a C of 0 too: a Zobel is R and C, a notch R, L and C).
struct SeriesBranch {
    double resistance = 0.0;   // ohm
    double inductance = 0.0;   // henry
    double capacitance = 0.0;  // farad
};

// One way as built: the section's network (ladder, pad, wiring; its load
// is not read) and what is across its driver.
struct BuiltWay {
    SectionNetwork network;
    std::vector<SeriesBranch> across;
};

// The parts' losses: ohm of series resistance per mH of every inductor
// (a coil's DCR) and ohm in series with every capacitor (its ESR).
struct Losses {
    double dcrPerMh = 0.0;
    double esrOhm = 0.0;
};

// Each way's voltage at its driver (signed by its wiring: a reversed driver
// gives the negative), the sum of the ways, and the amplifier's load (the
// impedance the whole crossover shows the 1 V source), at every frequency.
struct AsBuiltResponse {
    std::vector<std::vector<std::complex<double>>> ways;
    std::vector<std::complex<double>> sum;
    std::vector<std::complex<double>> input;
};

// `loads[w][i]` is way w's driver impedance (ohm) at frequencies[i]; one
// load column per way, each as long as the frequencies.
AsBuiltResponse AsBuilt(std::span<const BuiltWay> ways, const Losses& losses,
                        std::span<const double> frequencies,
                        std::span<const std::vector<std::complex<double>>> loads);

// The impedance of a series branch at f (Hz), the losses included.
std::complex<double> SeriesBranchImpedance(const SeriesBranch& branch, const Losses& losses,
                                           double f);

// The impedance of a driver with the branches across it.
std::complex<double> WithAcross(std::complex<double> driver, std::span<const SeriesBranch> across,
                                const Losses& losses, double f);

}  // namespace orvane::network
