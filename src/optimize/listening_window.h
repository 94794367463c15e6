#pragma once

// The sum's level over the listening window (sim/spin_directions.h) for the
// optimizer: each driver's response per volt at its terminals in each of the
// window's directions, worked out once, so that the window's level of any
// set of way voltages is a sum over directions and their squared pressures'
// mean, the spin set's own rule (GroupMeanPower).

#include <complex>
#include <span>
#include <vector>

#include "model/design.h"

namespace orvane::optimize {

// responses[way][direction * grid size + point]: the driver of each way, in
// the given order (0 woofer, 1 midrange, 2 tweeter), in each member of the
// listening window at each grid point. Empty: the sum is taken on the axis.
struct WindowResponses {
    std::size_t points = 0;
    std::vector<std::vector<std::complex<double>>> responses;
    bool Empty() const { return responses.empty(); }
};

WindowResponses WindowResponsesOf(const Design& design, std::span<const int> wayDrivers,
                                  std::span<const double> grid);

// The window's level (dB) at point i of the sum of the ways fed `gains`
// (one value a way, the voltage at its driver).
double WindowLevelDb(const WindowResponses& window, std::span<const std::complex<double>> gains,
                     std::size_t i);

}  // namespace orvane::optimize
