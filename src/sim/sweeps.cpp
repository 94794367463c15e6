#include "sim/sweeps.h"

#include <cmath>
#include <numbers>

#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Pattern angle j: steps of pi/100 from straight down.
double PatternAngle(int j) { return -std::numbers::pi / 2.0 + j * std::numbers::pi / 100.0; }

// The driver and crossover responses at every grid frequency, one column
// each; the analysis is left with those of the last one.
ResponseColumns<kGridPoints> ResponsesOverGrid(const Design& design, const GridFrequencies& grid,
                                               Analysis& a) {
    const ResponseColumns<kGridPoints> responses = ResponseColumnsAt<kGridPoints>(design, grid);
    responses.Store(kGridPoints - 1, a);
    return responses;
}

// The same paths at every point: one listening direction.
template <int N>
ListenerPathColumns<N> SamePathsAtEveryPoint(const ListenerPaths& paths) {
    ListenerPathColumns<N> columns;
    for (int i = 0; i < N; ++i) columns.Set(i, paths);
    return columns;
}

ListenerPaths PathsOfAngle(const Design& design, double theta) {
    return PathsOf(design, DirectionOf(theta, design.circularBoundary));
}

template <int N>
Column<N> LevelsOf(const ComplexColumn<N>& values) {
    Column<N> levels;
    for (int i = 0; i < N; ++i) levels[i] = LevelDb(values.At(i));
    return levels;
}

// The phase of the sum is referred to the travel time of one driver: the
// tweeter, except in the three-way Standard layout, where the midrange sits
// on the listening axis.
template <int N>
Complex PhaseReferenceAt(const Design& design, const AcousticColumns<N>& c, int i) {
    if (design.threeWay && !design.dAppolito) return c.midrangeDelayPhasor.At(i);
    return c.tweeterDelayPhasor.At(i);
}

FrequencyPointLevels LevelsAt(const Design& design, const ResponseColumns<kGridPoints>& r,
                              const AcousticColumns<kGridPoints>& c, int i) {
    FrequencyPointLevels l;
    l.threeWay = design.threeWay;
    if (!l.threeWay) {
        l.db[0] = LevelDb(r.woofer.At(i));
        l.db[1] = LevelDb(r.tweeter.At(i));
        l.db[2] = SumLevelDb(r.woofer.At(i), r.tweeter.At(i));
        l.db[4] = LevelDb(r.xoLowPass.At(i));
        l.db[5] = LevelDb(r.xoHighPass.At(i));
        l.db[6] = SumLevelDb(r.xoLowPass.At(i), r.xoHighPass.At(i));
        l.db[8] = LevelDb(c.wooferAcoustic.At(i));
        l.db[9] = LevelDb(c.tweeterAcoustic.At(i));
        l.db[10] = LevelDb(c.sum.At(i));
    } else {
        l.db[0] = LevelDb(r.woofer.At(i));
        l.db[1] = LevelDb(r.midrange.At(i));
        l.db[2] = LevelDb(r.tweeter.At(i));
        l.db[3] = SumLevelDb(r.woofer.At(i), r.midrange.At(i), r.tweeter.At(i));
        l.db[4] = LevelDb(r.xoLowPass.At(i));
        l.db[5] = LevelDb(r.xoBandPass.At(i));
        l.db[6] = LevelDb(r.xoHighPass.At(i));
        l.db[7] = SumLevelDb(r.xoLowPass.At(i), r.xoBandPass.At(i), r.xoHighPass.At(i));
        l.db[8] = LevelDb(c.wooferAcoustic.At(i));
        l.db[9] = LevelDb(c.midrangeAcoustic.At(i));
        l.db[10] = LevelDb(c.tweeterAcoustic.At(i));
        l.db[11] = LevelDb(c.sum.At(i));
    }
    return l;
}

}  // namespace

double GridFrequency(const Analysis& a, int i) { return a.grid[i]; }

double LevelDb(Complex z) { return Decibels(z); }
double SumLevelDb(Complex a, Complex b) { return Decibels(ComplexAdd(a, b)); }
double SumLevelDb(Complex a, Complex b, Complex c) {
    return Decibels(ComplexAdd(ComplexAdd(a, b), c));
}

GridFrequencies GridOf(const Analysis& a) { return a.grid; }

void AnalysisPoint(const Design& design, double f, double theta, Analysis& a) {
    AnalysisPoint(design, f, PathsOf(design, DirectionOf(theta, design.circularBoundary)), a);
}

void ResponsesAt(const Design& design, double f, Analysis& a) {
    a.frequency = f;
    DriverResponses(design, f, a);
    CrossoverResponses(design, f, a);
}

void AnalysisPoint(const Design& design, double f, const ListenerPaths& paths, Analysis& a) {
    ResponsesAt(design, f, a);
    AcousticSum(design, f, paths, a);
}

ORVANE_COLUMN_KERNEL FrequencySweepLevels FrequencyLevels(const Design& design, Analysis& a) {
    const ResponseColumns<kGridPoints> responses = ResponsesOverGrid(design, GridOf(a), a);
    const AcousticColumns<kGridPoints> acoustic = AcousticSumColumns<kGridPoints>(
        design, responses,
        SamePathsAtEveryPoint<kGridPoints>(PathsOfAngle(design, a.offAxisAngles[0])));
    StoreAcousticPoint<kGridPoints>(design, acoustic, kGridPoints - 1, a);

    Column<kGridPoints> phaseRe;
    Column<kGridPoints> phaseIm;
    for (int i = 0; i < kGridPoints; ++i) {
        const Complex ref = ComplexMul(acoustic.sum.At(i), PhaseReferenceAt(design, acoustic, i));
        phaseRe[i] = ref.re;
        phaseIm[i] = ref.im;
    }
    a.sumPhaseRef = Complex{phaseRe[kGridPoints - 1], phaseIm[kGridPoints - 1]};

    FrequencySweepLevels levels;
    for (int i = 0; i < kGridPoints; ++i) {
        levels[i] = LevelsAt(design, responses, acoustic, i);
        levels[i].phaseDegrees = ComplexPhase(Complex{phaseRe[i], phaseIm[i]}) * kDegreesPerRadian;
    }
    return levels;
}

ORVANE_COLUMN_KERNEL OffAxisLevels OffAxisSweepLevels(const Design& design, Analysis& a) {
    const ResponseColumns<kGridPoints> responses = ResponsesOverGrid(design, GridOf(a), a);
    OffAxisLevels levels;
    for (int k = 0; k < 4; ++k) {
        const AcousticColumns<kGridPoints> acoustic = AcousticSumColumns<kGridPoints>(
            design, responses,
            SamePathsAtEveryPoint<kGridPoints>(PathsOfAngle(design, a.offAxisAngles[k])));
        levels[k] = LevelsOf<kGridPoints>(acoustic.sum);
        if (k == 3) StoreAcousticPoint<kGridPoints>(design, acoustic, kGridPoints - 1, a);
    }
    return levels;
}

double PatternDefaultFrequency(const Design& design) {
    return !design.threeWay ? design.crossover.twoWayFrequency : design.crossover.threeWayHighFrequency;
}

void PatternResponses(const Design& design, Analysis& a) {
    DriverResponses(design, a.frequency, a);
    CrossoverResponses(design, a.frequency, a);
}

ORVANE_COLUMN_KERNEL PatternLevels PatternSweepLevels(const Design& design, Analysis& a) {
    std::array<ListeningDirection, kPatternAngles> directions;
    for (int j = 0; j < kPatternAngles; ++j) {
        directions[j] = DirectionOf(PatternAngle(j), design.circularBoundary);
    }
    const ListenerPathColumns<kPatternAngles> paths = PathColumnsOf<kPatternAngles>(design, directions);
    ResponseColumns<kPatternAngles> responses;
    for (int j = 0; j < kPatternAngles; ++j) responses.Set(j, a);

    const AcousticColumns<kPatternAngles> acoustic =
        AcousticSumColumns<kPatternAngles>(design, responses, paths);
    StoreAcousticPoint<kPatternAngles>(design, acoustic, kPatternAngles - 1, a);
    const Column<kPatternAngles> db = LevelsOf<kPatternAngles>(acoustic.sum);
    PatternLevels levels;
    for (int j = 0; j < kPatternAngles; ++j) levels[j] = PatternLevel{PatternAngle(j), db[j]};
    return levels;
}

}  // namespace orvane
