#include "sim/curve_values.h"

#include <numbers>

#include "sim/levels.h"
#include "sim/sweeps.h"

namespace orvane {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int kFirstAtListener = 8;
constexpr int kFirstOffAxis = 12;
constexpr int kListeningAngles = 4;

// The level is the slot's own value's, as its graph row is; the phase at the
// listener is referred to the reference driver.
CurveSample SampleOf(Complex value, bool atListener, Complex reference) {
    const Complex phased = atListener ? ComplexMul(value, reference) : value;
    return {DbOf1(value), ComplexPhase(phased) * kDegreesPerRadian};
}

}  // namespace

Complex PhaseReference(const SystemParameters& sp) {
    if (sp.threeWay != 0 && sp.dAppolito == 0) return sp.midrangeDelayPhasor;
    return sp.tweeterDelayPhasor;
}

PointCurves OnAxisPointCurves(const SystemParameters& sp) {
    PointCurves p;
    auto put = [&p](int slot, Complex z) {
        p.values[slot] = z;
        p.present[slot] = true;
    };
    if (sp.threeWay == 0) {
        put(0, sp.wooferResponse);
        put(1, sp.tweeterResponse);
        put(2, ComplexAdd(sp.wooferResponse, sp.tweeterResponse));
        put(4, sp.xoLowPass);
        put(5, sp.xoHighPass);
        put(6, ComplexAdd(sp.xoLowPass, sp.xoHighPass));
        put(8, sp.wooferAcoustic);
        put(9, sp.tweeterAcoustic);
        put(10, sp.acousticSum);
    } else {
        put(0, sp.wooferResponse);
        put(1, sp.midrangeResponse);
        put(2, sp.tweeterResponse);
        put(3, ComplexAdd(ComplexAdd(sp.wooferResponse, sp.midrangeResponse), sp.tweeterResponse));
        put(4, sp.xoLowPass);
        put(5, sp.xoBandPass);
        put(6, sp.xoHighPass);
        put(7, ComplexAdd(ComplexAdd(sp.xoLowPass, sp.xoBandPass), sp.xoHighPass));
        put(8, sp.wooferAcoustic);
        put(9, sp.midrangeAcoustic);
        put(10, sp.tweeterAcoustic);
        put(11, sp.acousticSum);
    }
    return p;
}

CurveSweep SweepCurves(SystemParameters& sp, std::span<const double> frequencies) {
    CurveSweep sweep;
    sweep.frequencies.assign(frequencies.begin(), frequencies.end());
    const ListenerPaths onAxis = PathsOf(sp, DirectionOf(sp.offAxisAngles[0], sp.circularBoundary));
    for (double f : frequencies) {
        AnalysisPoint(sp, f, onAxis);
        const PointCurves p = OnAxisPointCurves(sp);
        const Complex reference = PhaseReference(sp);
        for (int slot = 0; slot < kOnAxisCurves; ++slot) {
            if (!p.present[slot]) continue;
            sweep.slots[slot].push_back(
                SampleOf(p.values[slot], slot >= kFirstAtListener, reference));
        }
    }
    for (int k = 0; k < kListeningAngles; ++k) {
        const ListenerPaths paths =
            PathsOf(sp, DirectionOf(sp.offAxisAngles[k], sp.circularBoundary));
        for (double f : frequencies) {
            AnalysisPoint(sp, f, paths);
            sweep.slots[kFirstOffAxis + k].push_back(
                SampleOf(sp.acousticSum, true, PhaseReference(sp)));
        }
    }
    return sweep;
}

}  // namespace orvane
