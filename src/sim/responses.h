#pragma once

#include "model/system_parameters.h"

namespace orvane {

// The response of each driver alone at f (Hz): its low-end (box) high-pass in
// cascade with its upper roll-off, signed by its polarity. Writes
// wooferResponse, midrangeResponse (0 in two-way) and tweeterResponse; a
// threeWay value other than 0 and 1 writes nothing.
void DriverResponses(SystemParameters& sp, double f);

// The crossover sections at f (Hz): writes xoLowPass, xoHighPass and
// xoBandPass (0 in two-way). A threeWay value other than 0 and 1, or a
// three-way xo3Type above 2, writes nothing.
void CrossoverResponses(SystemParameters& sp, double f);

}  // namespace orvane
