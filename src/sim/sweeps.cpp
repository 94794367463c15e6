#include "sim/sweeps.h"

#include <cmath>
#include <numbers>

#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The phase of the sum is referred to the travel time of one driver: the
// tweeter, except in the three-way Standard layout, where the midrange sits
// on the listening axis.
Complex PhaseReference(const Design& design, const Analysis& a) {
    if (design.threeWay && !design.dAppolito) return a.midrangeDelayPhasor;
    return a.tweeterDelayPhasor;
}

}  // namespace

double GridFrequency(const Analysis& a, int i) {
    return 10.0 * Power(a.gridRatio, static_cast<double>(i));
}

double DbOf1(Complex z) { return Decibels(z); }
double DbOf2(Complex a, Complex b) { return Decibels(ComplexAdd(a, b)); }
double DbOf3(Complex a, Complex b, Complex c) {
    return Decibels(ComplexAdd(ComplexAdd(a, b), c));
}

GridFrequencies GridOf(const Analysis& a) {
    GridFrequencies grid{};
    for (int i = 0; i < kGridPoints; ++i) grid[i] = GridFrequency(a, i);
    return grid;
}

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

FrequencyPointLevels FrequencyPoint(const Design& design, double f, const ListenerPaths& paths,
                                    Analysis& a) {
    AnalysisPoint(design, f, paths, a);
    FrequencyPointLevels l;
    l.threeWay = design.threeWay;
    if (!l.threeWay) {
        l.db[0] = DbOf1(a.wooferResponse);
        l.db[1] = DbOf1(a.tweeterResponse);
        l.db[2] = DbOf2(a.wooferResponse, a.tweeterResponse);
        l.db[4] = DbOf1(a.xoLowPass);
        l.db[5] = DbOf1(a.xoHighPass);
        l.db[6] = DbOf2(a.xoLowPass, a.xoHighPass);
        l.db[8] = DbOf1(a.wooferAcoustic);
        l.db[9] = DbOf1(a.tweeterAcoustic);
        l.db[10] = DbOf1(a.acousticSum);
    } else {
        l.db[0] = DbOf1(a.wooferResponse);
        l.db[1] = DbOf1(a.midrangeResponse);
        l.db[2] = DbOf1(a.tweeterResponse);
        l.db[3] = DbOf3(a.wooferResponse, a.midrangeResponse, a.tweeterResponse);
        l.db[4] = DbOf1(a.xoLowPass);
        l.db[5] = DbOf1(a.xoBandPass);
        l.db[6] = DbOf1(a.xoHighPass);
        l.db[7] = DbOf3(a.xoLowPass, a.xoBandPass, a.xoHighPass);
        l.db[8] = DbOf1(a.wooferAcoustic);
        l.db[9] = DbOf1(a.midrangeAcoustic);
        l.db[10] = DbOf1(a.tweeterAcoustic);
        l.db[11] = DbOf1(a.acousticSum);
    }
    a.sumPhaseRef = ComplexMul(a.acousticSum, PhaseReference(design, a));
    l.phaseDegrees = ComplexPhase(a.sumPhaseRef) * kDegreesPerRadian;
    return l;
}

double PatternDefaultFrequency(const Design& design) {
    return !design.threeWay ? design.crossover.xo2Frequency : design.crossover.xo3HighFrequency;
}

void PatternResponses(const Design& design, Analysis& a) {
    DriverResponses(design, a.frequency, a);
    CrossoverResponses(design, a.frequency, a);
}

PatternLevels PatternSweepLevels(const Design& design, Analysis& a) {
    PatternLevels levels;
    for (int j = 0; j < kPatternAngles; ++j) {
        const double theta = -std::numbers::pi / 2.0 + j * std::numbers::pi / 100.0;
        AcousticSum(design, a.frequency,
                    PathsOf(design, DirectionOf(theta, design.circularBoundary)), a);
        levels[j] = PatternLevel{theta, DbOf1(a.acousticSum)};
    }
    return levels;
}

}  // namespace orvane
