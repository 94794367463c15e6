#pragma once

#include <array>

#include "model/curve_store.h"
#include "numeric/complex.h"

namespace orvane {

// The working values of the analysis: where it looks (the frequency grid and
// the listening angles, fixed at start-up) and the values of the point
// computed last, which the driver, crossover and acoustic-sum steps hand each
// other and the sweeps turn into curves.
struct Analysis {
    std::array<double, 4> offAxisAngles{};  // radians; the first is the on-axis angle
    double gridRatio = 0.0;                 // between neighbouring grid frequencies
    // The grid frequencies, 10 Hz times gridRatio^i, worked out once: every
    // sweep visits them all.
    std::array<double, kGridPoints> grid{};

    // The frequency of the point computed last; also what the polar-pattern
    // prompt edits.
    double frequency = 0.0;

    // Each driver alone, and the crossover sections.
    Complex wooferResponse, midrangeResponse, tweeterResponse;
    Complex xoLowPass, xoHighPass, xoBandPass;
    // Each driver carried to the listener, the phasor that removes its path
    // delay, and its part of the sum through its crossover section.
    Complex wooferAtListener, midrangeAtListener, tweeterAtListener;
    Complex wooferDelayPhasor, midrangeDelayPhasor, tweeterDelayPhasor;
    Complex wooferAcoustic, midrangeAcoustic, tweeterAcoustic;
    Complex acousticSum;
    // The sum referred to the travel time of the reference driver.
    Complex sumPhaseRef;
};

// The listening angles (0, -15, +15 and +30 degrees), the grid ratio
// 2000^(1/64) and its grid; every value of the point 0.
Analysis DefaultAnalysis();

}  // namespace orvane
