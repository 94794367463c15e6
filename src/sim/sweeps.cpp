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
Complex PhaseReference(const SystemParameters& sp) {
    if (sp.threeWay != 0 && sp.dAppolito == 0) return sp.midrangeDelayPhasor;
    return sp.tweeterDelayPhasor;
}

}  // namespace

double GridFrequency(const SystemParameters& sp, int i) {
    return 10.0 * Power(sp.gridRatio, static_cast<double>(i));
}

double DbOf1(Complex z) { return Decibels(z); }
double DbOf2(Complex a, Complex b) { return Decibels(ComplexAdd(a, b)); }
double DbOf3(Complex a, Complex b, Complex c) {
    return Decibels(ComplexAdd(ComplexAdd(a, b), c));
}

GridFrequencies GridOf(const SystemParameters& sp) {
    GridFrequencies grid{};
    for (int i = 0; i < kGridPoints; ++i) grid[i] = GridFrequency(sp, i);
    return grid;
}

void AnalysisPoint(SystemParameters& sp, double f, double theta) {
    AnalysisPoint(sp, f, PathsOf(sp, DirectionOf(theta, sp.circularBoundary)));
}

void ResponsesAt(SystemParameters& sp, double f) {
    sp.frequency = f;
    DriverResponses(sp, f);
    CrossoverResponses(sp, f);
}

void AnalysisPoint(SystemParameters& sp, double f, const ListenerPaths& paths) {
    ResponsesAt(sp, f);
    AcousticSum(sp, f, paths);
}

FrequencyPointLevels FrequencyPoint(SystemParameters& sp, double f, const ListenerPaths& paths) {
    AnalysisPoint(sp, f, paths);
    FrequencyPointLevels l;
    l.threeWay = sp.threeWay != 0;
    if (!l.threeWay) {
        l.db[0] = DbOf1(sp.wooferResponse);
        l.db[1] = DbOf1(sp.tweeterResponse);
        l.db[2] = DbOf2(sp.wooferResponse, sp.tweeterResponse);
        l.db[4] = DbOf1(sp.xoLowPass);
        l.db[5] = DbOf1(sp.xoHighPass);
        l.db[6] = DbOf2(sp.xoLowPass, sp.xoHighPass);
        l.db[8] = DbOf1(sp.wooferAcoustic);
        l.db[9] = DbOf1(sp.tweeterAcoustic);
        l.db[10] = DbOf1(sp.acousticSum);
    } else {
        l.db[0] = DbOf1(sp.wooferResponse);
        l.db[1] = DbOf1(sp.midrangeResponse);
        l.db[2] = DbOf1(sp.tweeterResponse);
        l.db[3] = DbOf3(sp.wooferResponse, sp.midrangeResponse, sp.tweeterResponse);
        l.db[4] = DbOf1(sp.xoLowPass);
        l.db[5] = DbOf1(sp.xoBandPass);
        l.db[6] = DbOf1(sp.xoHighPass);
        l.db[7] = DbOf3(sp.xoLowPass, sp.xoBandPass, sp.xoHighPass);
        l.db[8] = DbOf1(sp.wooferAcoustic);
        l.db[9] = DbOf1(sp.midrangeAcoustic);
        l.db[10] = DbOf1(sp.tweeterAcoustic);
        l.db[11] = DbOf1(sp.acousticSum);
    }
    sp.sumPhaseRef = ComplexMul(sp.acousticSum, PhaseReference(sp));
    l.phaseDegrees = ComplexPhase(sp.sumPhaseRef) * kDegreesPerRadian;
    return l;
}

double PatternDefaultFrequency(const SystemParameters& sp) {
    return sp.threeWay == 0 ? sp.xo2Frequency : sp.xo3HighFrequency;
}

void PatternResponses(SystemParameters& sp) {
    DriverResponses(sp, sp.frequency);
    CrossoverResponses(sp, sp.frequency);
}

PatternLevels PatternSweepLevels(SystemParameters& sp) {
    PatternLevels levels;
    for (int j = 0; j < kPatternAngles; ++j) {
        const double theta = -std::numbers::pi / 2.0 + j * std::numbers::pi / 100.0;
        AcousticSum(sp, sp.frequency, PathsOf(sp, DirectionOf(theta, sp.circularBoundary)));
        levels[j] = PatternLevel{theta, DbOf1(sp.acousticSum)};
    }
    return levels;
}

}  // namespace orvane
