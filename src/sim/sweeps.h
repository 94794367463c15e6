#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/system_parameters.h"

namespace orvane {

// What a curve value is: a level in dB or a phase in degrees.
enum class CurveQuantity { kLevel, kPhase };

// Turns a curve value into a screen row. The plot layout knows the rows; the
// sweeps only hand it the values.
using RowOfValue = std::function<std::uint16_t(CurveQuantity quantity, double value)>;

// Grid frequency i (0 to 64): 10 Hz times gridRatio^i.
double GridFrequency(const SystemParameters& sp, int i);

// Levels in dB re 1 of one value and of the plain complex sum of two or three.
double DbOf1(Complex z);
double DbOf2(Complex a, Complex b);
double DbOf3(Complex a, Complex b, Complex c);

// Drivers, crossover sections and the acoustic sum at f and listening angle
// theta, in that order, with `frequency` set to f first.
void AnalysisPoint(SystemParameters& sp, double f, double theta);

// The 65 grid points on the first listening angle: rows of the driver
// (slots 0-3), crossover (4-7) and acoustic (8-11) magnitudes and the phase of
// the sum. In two-way mode slots 3, 7 and 11 are left as they were.
void FrequencySweep(SystemParameters& sp, const RowOfValue& rowOf);

// The acoustic sum over the grid at each of the four listening angles, into
// slots 12 to 15.
void OffAxisSweep(SystemParameters& sp, const RowOfValue& rowOf);

// The polar pattern: its number of angles from straight down to straight up.
inline constexpr int kPatternAngles = 101;

// One direction of the pattern: the listening angle in radians (-pi/2
// straight down to +pi/2 straight up) and the level of the sum there in dB.
struct PatternLevel {
    double angle = 0.0;
    double level = 0.0;
};
using PatternLevels = std::array<PatternLevel, kPatternAngles>;

// The frequency the pattern is offered at: the crossover frequency of the
// two-way design, the upper one of the three-way design.
double PatternDefaultFrequency(const SystemParameters& sp);

// The driver and crossover responses at `frequency`, once for the pattern.
void PatternResponses(SystemParameters& sp);

// The level of the acoustic sum at `frequency` on each pattern angle, in
// steps of pi/100 from straight down. Needs PatternResponses first.
PatternLevels PatternSweepLevels(SystemParameters& sp);

}  // namespace orvane
