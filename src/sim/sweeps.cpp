#include "sim/sweeps.h"

#include <cmath>
#include <numbers>

#include "sim/acoustic_sum.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

void StoreRow(SystemParameters& sp, int slot, int i, std::uint16_t row) {
    (*sp.curveRows[slot])[i] = row;
}

// The phase of the sum is referred to the travel time of one driver: the
// tweeter, except in the three-way Standard layout, where the midrange sits
// on the listening axis.
Complex PhaseReference(const SystemParameters& sp) {
    if (sp.threeWay != 0 && sp.dAppolito == 0) return sp.midrangeDelayPhasor;
    return sp.tweeterDelayPhasor;
}

void StoreFrequencyPoint(SystemParameters& sp, int i, const RowOfValue& rowOf) {
    auto store = [&](int slot, double db) { StoreRow(sp, slot, i, rowOf(CurveQuantity::kLevel, db)); };
    if (sp.threeWay == 0) {
        store(0, DbOf1(sp.wooferResponse));
        store(1, DbOf1(sp.tweeterResponse));
        store(2, DbOf2(sp.wooferResponse, sp.tweeterResponse));
        store(4, DbOf1(sp.xoLowPass));
        store(5, DbOf1(sp.xoHighPass));
        store(6, DbOf2(sp.xoLowPass, sp.xoHighPass));
        store(8, DbOf1(sp.wooferAcoustic));
        store(9, DbOf1(sp.tweeterAcoustic));
        store(10, DbOf1(sp.acousticSum));
    } else {
        store(0, DbOf1(sp.wooferResponse));
        store(1, DbOf1(sp.midrangeResponse));
        store(2, DbOf1(sp.tweeterResponse));
        store(3, DbOf3(sp.wooferResponse, sp.midrangeResponse, sp.tweeterResponse));
        store(4, DbOf1(sp.xoLowPass));
        store(5, DbOf1(sp.xoBandPass));
        store(6, DbOf1(sp.xoHighPass));
        store(7, DbOf3(sp.xoLowPass, sp.xoBandPass, sp.xoHighPass));
        store(8, DbOf1(sp.wooferAcoustic));
        store(9, DbOf1(sp.midrangeAcoustic));
        store(10, DbOf1(sp.tweeterAcoustic));
        store(11, DbOf1(sp.acousticSum));
    }
    sp.sumPhaseRef = ComplexMul(sp.acousticSum, PhaseReference(sp));
    sp.phaseRows[i] = rowOf(CurveQuantity::kPhase, ComplexPhase(sp.sumPhaseRef) * kDegreesPerRadian);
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

void AnalysisPoint(SystemParameters& sp, double f, double theta) {
    sp.frequency = f;
    DriverResponses(sp, f);
    CrossoverResponses(sp, f);
    AcousticSum(sp, f, theta);
}

void FrequencySweep(SystemParameters& sp, const RowOfValue& rowOf) {
    for (int i = 0; i < kGridPoints; ++i) {
        AnalysisPoint(sp, GridFrequency(sp, i), sp.offAxisAngles[0]);
        StoreFrequencyPoint(sp, i, rowOf);
    }
}

void OffAxisSweep(SystemParameters& sp, const RowOfValue& rowOf) {
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < kGridPoints; ++i) {
            AnalysisPoint(sp, GridFrequency(sp, i), sp.offAxisAngles[k]);
            StoreRow(sp, 12 + k, i, rowOf(CurveQuantity::kLevel, DbOf1(sp.acousticSum)));
        }
    }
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
        AcousticSum(sp, sp.frequency, theta);
        levels[j] = PatternLevel{theta, DbOf1(sp.acousticSum)};
    }
    return levels;
}

}  // namespace orvane
