#pragma once

#include <complex>
#include <vector>

#include "network/circuit.h"

namespace orvane::network {

// The voltage of every node of the circuit at f (Hz) with 1 V at the source
// node, by nodal analysis: the admittance matrix of the nodes other than
// ground and the source, solved by Gaussian elimination with partial
// pivoting. Knows nothing of how the circuit was designed. In std::complex,
// not the sweeps' Complex: the parts list's departures (LargestDepartureDb)
// are made with its division (Complex has none); their bits depend on it.
std::vector<std::complex<double>> NodeVoltages(const Circuit& circuit, double f);

// The section's network alone: the voltage across its driver, signed by the
// wiring polarity (a reversed driver sees the negative).
std::complex<double> NetworkResponse(const SectionNetwork& network, double f);

}  // namespace orvane::network
