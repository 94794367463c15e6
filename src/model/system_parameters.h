#pragma once

#include <array>
#include <cstdint>

#include "numeric/complex.h"
#include "numeric/polynomial.h"

namespace orvane {

// One driver as the driver forms edit it. Lengths in feet, volumes in cubic
// feet, frequencies in Hz, polarity +1.0 or -1.0.
struct DriverData {
    std::uint8_t vented = 0;           // woofer only: 0 closed box, 1 vented box
    double resonance = 0.0;            // corner of the low-end polynomial
    double q = 0.0;                    // Qtc (closed), Qts (vented, midrange, tweeter)
    double ql = 0.0;                   // box losses; 10000 where not applicable
    double fs = 0.0;                   // free-air resonance
    double fb = 0.0;                   // box tuning frequency
    double tuningRatio = 0.0;          // h = fb / fs
    double vas = 0.0;                  // compliance volume
    double vb = 0.0;                   // box volume
    double compliance = 0.0;           // alpha = vas / vb
    double polarity = 1.0;
    std::uint16_t boxOrder = 2;        // 2 closed box, midrange, tweeter; 4 vented
    std::uint16_t rollOffOrder = 1;    // 1 to 4
    double rollOffFrequency = 0.0;
    std::uint16_t rollOffRipple = 0;   // dB: 0, 1 or 3
    double pistonRadius = 0.0;         // feet
};

// Driver positions on the baffle and the listening distance, all in feet.
struct Geometry {
    double wooferOffset = 0.0;
    double midrangeOffset = 0.0;
    double tweeterOffset = 0.0;
    double wooferHeight = 0.0;
    double midrangeHeight = 0.0;
    double tweeterHeight = 0.0;
    double listenerDistance = 0.0;
};

inline constexpr int kGridPoints = 65;
inline constexpr int kCurveSlots = 16;

// Screen rows of one curve, one per grid frequency, 0 at the top of the screen.
using CurveRows = std::array<std::uint16_t, kGridPoints>;

// Four legend words of up to five characters; a shorter word ends with a zero.
using LegendWord = std::array<char, 5>;
using Legend = std::array<LegendWord, 4>;

// The whole design being edited, the results of the latest computation and the
// curves waiting to be drawn. There is one per program instance, owned by the
// main program.
struct SystemParameters {
    // Configuration flags, set from the menus only.
    std::uint8_t threeWay = 1;
    std::uint8_t dAppolito = 0;
    std::uint8_t circularBoundary = 0;

    // Drivers and their polynomials, written by the driver forms.
    DriverData woofer;
    DriverData midrange;
    DriverData tweeter;
    FilterPolynomial wooferBoxPoly{};
    FilterPolynomial wooferRollOffPoly{};
    BoxPolynomial2 midrangeBoxPoly{};
    FilterPolynomial midrangeRollOffPoly{};
    BoxPolynomial2 tweeterBoxPoly{};
    FilterPolynomial tweeterRollOffPoly{};

    // Crossover data shared by the two-way and three-way forms.
    std::uint16_t xoOrder = 4;
    FilterPolynomial xoPolyA{};
    FilterPolynomial xoPolyB{};
    std::uint8_t xo2Type = 0;          // 0 all-pass, 1 compromise
    double xo2Frequency = 0.0;
    double xo2LowUnderlap = 0.0;       // fraction
    double xo2HighUnderlap = 0.0;      // fraction
    double xo2HighPolarity = 1.0;
    double xo2DipPeak = 0.0;           // dB, 0 to 3
    std::uint8_t xo3Type = 2;          // 0 exact, 1 approximate, 2 parallel
    double xo3LowFrequency = 0.0;
    double xo3HighFrequency = 0.0;
    double xo3Stage1Polarity = 1.0;
    double xo3Stage2Polarity = 1.0;
    double xo3BandPolarity = 1.0;
    double xo3BandGain = 0.0;
    double xo3GainRatio = 0.0;
    double xo3PolarityProduct = 0.0;
    double xo3ParallelGain = 0.0;

    Geometry geometry;

    // Analysis state.
    double frequency = 0.0;
    std::array<double, 4> offAxisAngles{};  // radians
    double gridRatio = 0.0;

    // Results at the last computed frequency.
    Complex wooferResponse, midrangeResponse, tweeterResponse;
    Complex xoLowPass, xoHighPass, xoBandPass;
    Complex wooferAtListener, midrangeAtListener, tweeterAtListener;
    Complex wooferDelayPhasor, midrangeDelayPhasor, tweeterDelayPhasor;
    Complex wooferAcoustic, midrangeAcoustic, tweeterAcoustic;
    Complex acousticSum;
    Complex sumPhaseRef;

    // Curve storage: sixteen blocks obtained from the heap at start-up by the
    // main program (null before that and after exit), and the phase curve.
    std::array<CurveRows*, kCurveSlots> curveRows{};
    CurveRows phaseRows{};

    Legend legend{};
};

// Gives every design field, flag and angle its built-in default and computes
// the grid ratio. Results, curves and the legend are left as they are.
void SetDefaultDesign(SystemParameters& sp);

}  // namespace orvane
