#pragma once

#include "model/analysis.h"
#include "model/design.h"

namespace orvane {

// The response of each driver alone at f (Hz): its low-end (box) high-pass in
// cascade with its upper roll-off, signed by its polarity. Writes
// wooferResponse, midrangeResponse (0 in two-way) and tweeterResponse.
void DriverResponses(const Design& design, double f, Analysis& a);

// The crossover sections at f (Hz): writes xoLowPass, xoHighPass and
// xoBandPass (0 in two-way).
void CrossoverResponses(const Design& design, double f, Analysis& a);

}  // namespace orvane
