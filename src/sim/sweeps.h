#pragma once

// The one evaluation of the curves: a design and settings in, the level and
// phase of each curve at each frequency out. The graphs map these values to
// screen rows (plot/curve_rows.h) and the export writes them (export/); the
// polar pattern is the same sum over directions instead of frequencies.

#include <array>
#include <memory>
#include <span>

#include "model/analysis.h"
#include "model/curve.h"
#include "model/design.h"

namespace orvane {

// Which curves a sweep works out: the on-axis curves (drivers, crossover
// sections, ways at the listener, the sum's phase), the sum at each
// listening angle, and whether every curve gets a phase or only the sum's
// phase curve does (the graphs draw no other phase). `sumOnly` keeps, of
// the on-axis curves, the acoustic sum at the listener alone: what a
// design's figures need, without the other curves' levels.
struct CurveRequest {
    bool onAxis = true;
    bool offAxis = true;
    bool phases = true;
    bool sumOnly = false;
};
inline constexpr CurveRequest kEveryCurve{true, true, true};
inline constexpr CurveRequest kOnAxisGraphs{true, false, false};
inline constexpr CurveRequest kOffAxisGraph{false, true, false};
inline constexpr CurveRequest kListenerSumLevels{true, false, false, true};

struct SweepSettings {
    std::span<const double> frequencies;   // Hz, any number, in any order
    std::array<double, 4> listeningAngles;  // radians; the first is the on-axis angle
    CurveRequest curves;
};

// The settings of a sweep over the graphs' grid.
inline SweepSettings GridSweep(const Analysis& a, CurveRequest curves) {
    return {a.grid, a.offAxisAngles, curves};
}

// One curve at every frequency of the sweep: levels in dB re 1, phases in
// degrees (at the listener referred to the reference driver's travel time).
// Both are empty for a curve the sweep was not asked for or the design has
// not; the sum's phase curve has no levels.
struct CurveValues {
    std::span<const double> level;
    std::span<const double> phase;
};

// Which of a curve's values a sweep makes room for.
struct CurveRoom {
    bool level = false;
    bool phase = false;
};

// Every curve of one sweep. Its frequencies and values live in one block of
// memory the sweep owns and takes along when it is moved; a sweep is moved,
// never copied.
class CurveSweep {
public:
    CurveSweep() = default;
    CurveSweep(std::span<const double> frequencies, const std::array<double, 4>& listeningAngles,
               const std::array<CurveRoom, kCurveCount>& room);
    CurveSweep(CurveSweep&&) = default;
    CurveSweep& operator=(CurveSweep&&) = default;
    CurveSweep(const CurveSweep&) = delete;
    CurveSweep& operator=(const CurveSweep&) = delete;

    std::span<const double> Frequencies() const { return frequencies_; }
    const std::array<double, 4>& ListeningAngles() const { return listeningAngles_; }
    const CurveValues& operator[](Curve c) const { return curves_[Index(c)]; }

    // Where the sweep writes a curve's values (empty: no room was made).
    std::span<double> LevelsToWrite(Curve c) { return levelsToWrite_[Index(c)]; }
    std::span<double> PhasesToWrite(Curve c) { return phasesToWrite_[Index(c)]; }

private:
    static std::size_t Index(Curve c) { return static_cast<std::size_t>(IndexOf(c)); }

    std::span<const double> frequencies_;
    std::array<double, 4> listeningAngles_{};
    std::unique_ptr<double[]> values_;
    std::array<CurveValues, kCurveCount> curves_{};
    std::array<std::span<double>, kCurveCount> levelsToWrite_{};
    std::array<std::span<double>, kCurveCount> phasesToWrite_{};
};

// Works the frequencies in blocks of a fixed size through the column
// kernels; each value is that of its point worked alone, to the last bit.
CurveSweep SweepCurves(const Design& design, const SweepSettings& settings);

// The polar pattern: its number of angles from straight down to straight up.
inline constexpr int kPatternAngles = 101;

// One direction of the pattern: the listening angle in radians (-pi/2
// straight down to +pi/2 straight up) and the level of the sum there in dB.
struct PatternLevel {
    double angle = 0.0;
    double level = 0.0;
};
using PatternLevels = std::array<PatternLevel, kPatternAngles>;

// Pattern angle j (0 to kPatternAngles - 1) in radians: steps of pi/100 from
// straight down.
double PatternAngle(int j);

// The frequency the pattern is offered at: the crossover frequency of the
// two-way design, the upper one of the three-way design.
double PatternDefaultFrequency(const Design& design);

// The level of the acoustic sum at `frequency` on each pattern angle, in
// steps of pi/100 from straight down.
PatternLevels PatternSweepLevels(const Design& design, double frequency);

}  // namespace orvane
