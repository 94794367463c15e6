#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/analysis.h"
#include "model/curve_store.h"
#include "model/design.h"
#include "sim/acoustic_sum.h"

namespace orvane {

// What a curve value is: a level in dB or a phase in degrees.
enum class CurveQuantity { kLevel, kPhase };

// Turns a curve value into a screen row. The plot layout knows the rows; the
// sweeps only hand it the values. The sweeps take any callable of this shape
// as a template parameter, so that the mapping is inlined at every point;
// RowOfValue is one such callable for callers that need a single type.
using RowOfValue = std::function<std::uint16_t(CurveQuantity quantity, double value)>;

// Grid frequency i (0 to 64): 10 Hz times gridRatio^i.
double GridFrequency(const Analysis& a, int i);

// The whole grid.
using GridFrequencies = std::array<double, kGridPoints>;
GridFrequencies GridOf(const Analysis& a);

// Levels in dB re 1 of one value and of the plain complex sum of two or three.
double LevelDb(Complex z);
double SumLevelDb(Complex a, Complex b);
double SumLevelDb(Complex a, Complex b, Complex c);

// Drivers, crossover sections and the acoustic sum at f and listening angle
// theta, in that order, with `frequency` set to f first.
void AnalysisPoint(const Design& design, double f, double theta, Analysis& a);
void AnalysisPoint(const Design& design, double f, const ListenerPaths& paths, Analysis& a);

// The driver and crossover responses at f, with `frequency` set to f first:
// the part of an analysis point that does not depend on the angle.
void ResponsesAt(const Design& design, double f, Analysis& a);

// The levels FrequencySweep shows at one point: the driver (slots 0-3),
// crossover (4-7) and acoustic (8-11) magnitudes in dB and the phase of the
// sum in degrees. Two-way fills no slot 3, 7, 11.
struct FrequencyPointLevels {
    std::array<double, 12> db{};
    bool threeWay = false;
    double phaseDegrees = 0.0;
};
using FrequencySweepLevels = std::array<FrequencyPointLevels, kGridPoints>;

// The levels of the 65 grid points on the first listening angle. Leaves the
// analysis as the last point left it, the phase of the sum kept as
// sumPhaseRef.
FrequencySweepLevels FrequencyLevels(const Design& design, Analysis& a);

// The level of the acoustic sum over the grid at each of the four listening
// angles. The responses, which do not depend on the angle, are worked out
// once per frequency; the analysis is left as the last angle at the last
// frequency left it, as if the angles were swept one after the other.
using OffAxisLevels = std::array<std::array<double, kGridPoints>, 4>;
OffAxisLevels OffAxisSweepLevels(const Design& design, Analysis& a);

inline void StoreCurveRow(CurveStore& curves, int slot, int i, std::uint16_t row) {
    curves.Slot(slot)[i] = row;
}

// The 65 grid points on the first listening angle: rows of the driver
// (slots 0-3), crossover (4-7) and acoustic (8-11) magnitudes and the phase of
// the sum. In two-way mode slots 3, 7 and 11 are left as they were.
template <class RowOf>
void FrequencySweep(const Design& design, Analysis& a, CurveStore& curves, const RowOf& rowOf) {
    const FrequencySweepLevels sweep = FrequencyLevels(design, a);
    for (int i = 0; i < kGridPoints; ++i) {
        const FrequencyPointLevels& levels = sweep[i];
        for (int slot = 0; slot < 12; ++slot) {
            if (!levels.threeWay && slot % 4 == 3) continue;
            StoreCurveRow(curves, slot, i, rowOf(CurveQuantity::kLevel, levels.db[slot]));
        }
        curves.PhaseRows()[i] = rowOf(CurveQuantity::kPhase, levels.phaseDegrees);
    }
}

// The acoustic sum over the grid at each of the four listening angles, into
// slots 12 to 15, frequency by frequency.
template <class RowOf>
void OffAxisSweep(const Design& design, Analysis& a, CurveStore& curves, const RowOf& rowOf) {
    const OffAxisLevels levels = OffAxisSweepLevels(design, a);
    for (int i = 0; i < kGridPoints; ++i) {
        for (int k = 0; k < 4; ++k) {
            StoreCurveRow(curves, 12 + k, i, rowOf(CurveQuantity::kLevel, levels[k][i]));
        }
    }
}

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
double PatternDefaultFrequency(const Design& design);

// The driver and crossover responses at `frequency`, once for the pattern.
void PatternResponses(const Design& design, Analysis& a);

// The level of the acoustic sum at `frequency` on each pattern angle, in
// steps of pi/100 from straight down. Needs PatternResponses first.
PatternLevels PatternSweepLevels(const Design& design, Analysis& a);

}  // namespace orvane
