#pragma once

#include <complex>

#include "model/design.h"
#include "network/design_sections.h"
#include "sim/responses.h"

namespace orvane::network {

// The crossover section a driver is fed by at f, from the response
// computation: the value a network for that section must reproduce.
inline std::complex<double> DesignValue(const Design& design, Driver driver, double f) {
    const PointResponses a = ResponsesAt(design, f);
    const Complex h = driver == Driver::kWoofer     ? a.xoLowPass
                      : driver == Driver::kMidrange ? a.xoBandPass
                                                    : a.xoHighPass;
    return {h.re, h.im};
}

}  // namespace orvane::network
