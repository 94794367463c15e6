#pragma once

#include <complex>
#include <span>
#include <vector>

#include "network/circuit.h"

namespace orvane::network {

// The admittance of a branch at angular frequency w (rad/s); an external
// load takes its impedance from `loads` (ohm, by Branch::load).
std::complex<double> BranchAdmittance(const Branch& b, double w,
                                      std::span<const std::complex<double>> loads = {});

// Nodal analysis of one circuit at many frequencies: the matrices are made
// once and reused, so a sweep allocates nothing per point. One solver per
// thread; the circuit is only read.
class NodalSolver {
public:
    explicit NodalSolver(const Circuit& circuit);

    // The voltage of every node at f (Hz) with 1 V at the source node, the
    // external loads' impedances given at f; valid until the next call.
    std::span<const std::complex<double>> Solve(double f,
                                                std::span<const std::complex<double>> loads = {});

    // The current the source delivers into the circuit with the voltages of
    // the last Solve (at the same f and loads).
    std::complex<double> SourceCurrent(double f, std::span<const std::complex<double>> loads = {}) const;

private:
    const Circuit& circuit_;
    int unknowns_ = 0;
    std::vector<std::complex<double>> matrix_;
    std::vector<std::complex<double>> rhs_;
    std::vector<std::complex<double>> voltages_;
};

// The voltage of every node of the circuit at f (Hz) with 1 V at the source
// node, by nodal analysis: the admittance matrix of the nodes other than
// ground and the source, solved by Gaussian elimination with partial
// pivoting. Knows nothing of how the circuit was designed. In std::complex,
// not the sweeps' Complex: the parts list's departures (LargestDepartureDb)
// are made with its division (Complex has none); their bits depend on it.
std::vector<std::complex<double>> NodeVoltages(const Circuit& circuit, double f,
                                               std::span<const std::complex<double>> loads = {});

// The section's network alone: the voltage across its driver, signed by the
// wiring polarity (a reversed driver sees the negative).
std::complex<double> NetworkResponse(const SectionNetwork& network, double f);

}  // namespace orvane::network
