#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "measurement/log_curve.h"
#include "measurement/measured_points.h"
#include "numeric/polynomial.h"

namespace orvane {

// The enclosure of a driver. The woofer form keeps an entry other than 1 or
// 2 as the entry minus 1 (a byte, 0 wrapping to 255) and shows it again the
// next time; such a value selects neither box, and the simulation, which
// reads `boxOrder`, never looks at it.
enum class Enclosure : std::uint8_t { kClosed = 0, kVented = 1 };

// Which phase a measured driver takes: the file's own, or the minimum phase
// worked out from its levels.
enum class MeasuredPhase : std::uint8_t { kMeasured = 0, kMinimum = 1 };

// A driver's measurement files and how they are used, as the design file
// names them. Every member may be "not set": an empty file name, an empty
// optional. A driver with no response file is the classic model.
struct DriverMeasurement {
    std::string responseFile{};   // the FRD file, as written (relative to the design file's folder)
    std::string impedanceFile{};  // the ZMA file, as written
    std::optional<MeasuredPhase> phase{};  // not set: measured when the file has a phase column
    std::optional<double> delayUs{};       // microseconds added to the driver's path, + = later
    std::optional<double> levelDb{};       // dB added to the file's levels
    // What the files hold, read by design/measured_driver.h, which keeps
    // the curve in step with the choices above.
    measurement::MeasuredPoints response{};
    measurement::MeasuredPoints impedance{};
    measurement::LogCurve curve{};  // the response as the sweeps read it; empty: modelled

    friend bool operator==(const DriverMeasurement&, const DriverMeasurement&) = default;
};

// One driver as the driver forms edit it. Lengths in feet, volumes in cubic
// feet, frequencies in Hz, polarity +1.0 or -1.0.
struct DriverData {
    Enclosure vented = Enclosure::kClosed;  // woofer only; the others are closed
    double resonance = 0.0;                 // corner of the low-end polynomial
    double q = 0.0;                         // Qtc (closed), Qts (vented, midrange, tweeter)
    double ql = 0.0;                        // box losses; 10000 where not applicable
    double fs = 0.0;                        // free-air resonance
    double fb = 0.0;                        // box tuning frequency
    double tuningRatio = 0.0;               // h = fb / fs
    double vas = 0.0;                       // compliance volume
    double vb = 0.0;                        // box volume
    double compliance = 0.0;                // alpha = vas / vb
    double polarity = 1.0;
    std::uint16_t boxOrder = 2;      // 2 closed box, midrange, tweeter; 4 vented
    std::uint16_t rollOffOrder = 1;  // 1 to 4
    double rollOffFrequency = 0.0;
    std::uint16_t rollOffRipple = 0;  // dB: 0, 1 or 3
    double pistonRadius = 0.0;        // feet
    // Not asked by the forms: the Tools window and the design file set it.
    DriverMeasurement measured{};

    friend bool operator==(const DriverData&, const DriverData&) = default;
};

// The three drivers, each with the low-end (box) and roll-off polynomials the
// driver form derives from it: what the driver forms edit.
struct Drivers {
    DriverData woofer;
    DriverData midrange;
    DriverData tweeter;
    FilterPolynomial wooferBoxPoly{};
    FilterPolynomial wooferRollOffPoly{};
    BoxPolynomial2 midrangeBoxPoly{};
    FilterPolynomial midrangeRollOffPoly{};
    BoxPolynomial2 tweeterBoxPoly{};
    FilterPolynomial tweeterRollOffPoly{};

    friend bool operator==(const Drivers&, const Drivers&) = default;
};

// The two-way crossover types, as the form numbers them less 1.
enum class TwoWayType : std::uint8_t { kAllPass = 0, kCompromise = 1 };

// The three-way crossover types, as the form numbers them less 1.
enum class ThreeWayType : std::uint8_t { kExact = 0, kApproximate = 1, kParallel = 2 };

// The crossover of both the two-way and the three-way system. The two sets
// live side by side, so switching the number of ways loses neither; the
// order and the first polynomial are shared, and whichever form ran last
// wrote them.
struct Crossover {
    std::uint16_t order = 4;
    FilterPolynomial polynomialA{};
    FilterPolynomial polynomialB{};
    TwoWayType twoWayType = TwoWayType::kAllPass;
    double twoWayFrequency = 0.0;
    double twoWayLowUnderlap = 0.0;   // fraction
    double twoWayHighUnderlap = 0.0;  // fraction
    double twoWayHighPolarity = 1.0;
    double twoWayDipPeak = 0.0;  // dB, 0 to 3
    ThreeWayType threeWayType = ThreeWayType::kParallel;
    double threeWayLowFrequency = 0.0;
    double threeWayHighFrequency = 0.0;
    double threeWayStage1Polarity = 1.0;
    double threeWayStage2Polarity = 1.0;
    double threeWayBandPolarity = 1.0;
    // Written by the three-way design.
    double threeWayBandGain = 0.0;
    double threeWayGainRatio = 0.0;
    double threeWayPolarityProduct = 0.0;
    double threeWayParallelGain = 0.0;

    friend bool operator==(const Crossover&, const Crossover&) = default;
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

    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// A driver's electrical data, what its impedance at the terminals is made
// from; optional keys, each not set where the design has none. Re in ohm,
// Le in mH; Qes and Qms are the free-air values (midrange, tweeter, vented
// woofer) or the in-box Qec and Qmc (closed woofer). `zobel` and `notch`
// put the compensation across the driver that cancels Le and the
// resonance.
struct DriverElectrical {
    std::optional<double> re{};
    std::optional<double> le{};
    std::optional<double> qes{};
    std::optional<double> qms{};
    std::optional<bool> zobel{};
    std::optional<bool> notch{};

    // All four values: the driver has an equivalent circuit.
    bool Given() const { return re && le && qes && qms; }
    bool Any() const { return re || le || qes || qms; }
    friend bool operator==(const DriverElectrical&, const DriverElectrical&) = default;
};

struct Electrical {
    DriverElectrical woofer;
    DriverElectrical midrange;
    DriverElectrical tweeter;

    friend bool operator==(const Electrical&, const Electrical&) = default;
};

// The losses of the crossover's parts: ohm of series resistance per mH of
// each inductor, and each capacitor's series resistance in ohm; not set: 0.
struct NetworkLosses {
    std::optional<double> dcrPerMh{};
    std::optional<double> esrOhm{};

    friend bool operator==(const NetworkLosses&, const NetworkLosses&) = default;
};

// How the design goes to a DSP engine as an active crossover (the [dsp]
// table of a design file; orvane-export --dsp and the Tools window's DSP
// export start from it).
enum class DspFormat : std::uint8_t { kCamillaDsp, kApo, kCsv, kFir };
enum class FirPhase : std::uint8_t { kMinimum, kLinear };
// Each not set until the design file or the designer sets it; the export
// then takes its own default.
struct DspSettings {
    std::optional<DspFormat> format;
    std::optional<double> rate;    // Hz
    std::optional<int> channels;   // 1: one speaker; 2: the stereo pair
    std::optional<int> firLength;  // taps
    std::optional<FirPhase> firPhase;

    friend bool operator==(const DspSettings&, const DspSettings&) = default;
};

// The directivity graphs' settings (the [directivity] table of a design
// file); not set: the horizontal polar offers the pattern prompt's
// frequency, and the polar map spans 30 dB.
struct DirectivitySettings {
    std::optional<double> polarFrequency{};  // Hz
    std::optional<double> mapRangeDb{};      // dB below the loudest angle

    friend bool operator==(const DirectivitySettings&, const DirectivitySettings&) = default;
};

// How a design's builds spread (the [tolerance] table of a design file):
// each part kind's and driver value's tolerance, how values are drawn
// within it, the number of builds and the seed, and the window a build must
// stay within. Every member may be "not set": the tolerance runs give each
// its default (tolerance/tolerance_settings.h).
enum class ToleranceDistribution : std::uint8_t { kNormal = 0, kUniform = 1 };
struct ToleranceKeys {
    std::optional<double> inductorPct{};
    std::optional<double> capacitorPct{};
    std::optional<double> resistorPct{};
    std::optional<double> resonancePct{};
    std::optional<double> qPct{};
    std::optional<double> levelDb{};
    std::optional<ToleranceDistribution> distribution{};
    std::optional<int> builds{};
    std::optional<int> seed{};
    std::optional<double> windowDb{};

    friend bool operator==(const ToleranceKeys&, const ToleranceKeys&) = default;
};

// The octave bands the optimizer's error may be weighted by, by their
// nominal centres.
inline constexpr std::size_t kOctaveBands = 10;
inline constexpr std::array<double, kOctaveBands> kOctaveCentresHz{
    31.5, 63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0};

// Where the optimizer takes the sum's target and error: on the axis at the
// listener, or over the listening window.
enum class TargetCurve : std::uint8_t { kOnAxis = 0, kListeningWindow = 1 };

// How the optimizer searches (the [optimize] table of a design file): the
// band its error is taken over, an FRD file for the sum's target in place of
// the designed sum, the bounds of each free part as factors of its start,
// whether the ways' levels and the crossover frequencies are free too, and
// the weight of the phase near the crossovers. Every member may be "not
// set": the optimizer gives each its default.
struct OptimizeKeys {
    std::string targetFile{};  // empty: the designed response
    std::optional<TargetCurve> targetCurve{};  // not set: on the axis
    std::optional<double> lowHz{};
    std::optional<double> highHz{};
    std::optional<double> lowerFactor{};
    std::optional<double> upperFactor{};
    std::optional<bool> freeLevels{};
    std::optional<bool> freeCrossovers{};
    std::optional<double> phaseWeight{};
    // One weight per octave band of the error (kOctaveCentresHz); not set:
    // every band weighs 1.
    std::optional<std::array<double, kOctaveBands>> octaveWeights{};

    friend bool operator==(const OptimizeKeys&, const OptimizeKeys&) = default;
};

// Everything a designer edits: the flags the menus set, the drivers, the
// crossover and the layout on the baffle. A plain value: copies are
// independent and compare equal field by field.
struct Design {
    bool threeWay = true;           // false: two-way (woofer and tweeter)
    bool dAppolito = false;         // false: the Standard arrangement
    bool circularBoundary = false;  // false: listening points on a line
    Drivers drivers;
    Crossover crossover;
    Geometry geometry;
    Electrical electrical;
    NetworkLosses losses;
    DspSettings dsp;
    ToleranceKeys tolerance;
    OptimizeKeys optimize;
    // The measured level (dB SPL) the graphs show as 0 dB; not set: taken
    // from the measured drivers.
    std::optional<double> referenceSpl{};
    DirectivitySettings directivity{};

    friend bool operator==(const Design&, const Design&) = default;
};

// The built-in design every run starts from.
Design DefaultDesign();

}  // namespace orvane
