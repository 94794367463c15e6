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
    return {LevelDb(value), ComplexPhase(phased) * kDegreesPerRadian};
}

}  // namespace

Complex PhaseReference(const Design& design, const Analysis& a) {
    if (design.threeWay && !design.dAppolito) return a.midrangeDelayPhasor;
    return a.tweeterDelayPhasor;
}

PointCurves OnAxisPointCurves(const Design& design, const Analysis& a) {
    PointCurves p;
    auto put = [&p](int slot, Complex z) {
        p.values[slot] = z;
        p.present[slot] = true;
    };
    if (!design.threeWay) {
        put(0, a.wooferResponse);
        put(1, a.tweeterResponse);
        put(2, ComplexAdd(a.wooferResponse, a.tweeterResponse));
        put(4, a.xoLowPass);
        put(5, a.xoHighPass);
        put(6, ComplexAdd(a.xoLowPass, a.xoHighPass));
        put(8, a.wooferAcoustic);
        put(9, a.tweeterAcoustic);
        put(10, a.acousticSum);
    } else {
        put(0, a.wooferResponse);
        put(1, a.midrangeResponse);
        put(2, a.tweeterResponse);
        put(3, ComplexAdd(ComplexAdd(a.wooferResponse, a.midrangeResponse), a.tweeterResponse));
        put(4, a.xoLowPass);
        put(5, a.xoBandPass);
        put(6, a.xoHighPass);
        put(7, ComplexAdd(ComplexAdd(a.xoLowPass, a.xoBandPass), a.xoHighPass));
        put(8, a.wooferAcoustic);
        put(9, a.midrangeAcoustic);
        put(10, a.tweeterAcoustic);
        put(11, a.acousticSum);
    }
    return p;
}

CurveSweep SweepCurves(const Design& design, Analysis& a, std::span<const double> frequencies) {
    CurveSweep sweep;
    sweep.frequencies.assign(frequencies.begin(), frequencies.end());
    const ListenerPaths onAxis = PathsOf(design, DirectionOf(a.offAxisAngles[0], design.circularBoundary));
    for (double f : frequencies) {
        AnalysisPoint(design, f, onAxis, a);
        const PointCurves p = OnAxisPointCurves(design, a);
        const Complex reference = PhaseReference(design, a);
        for (int slot = 0; slot < kOnAxisCurves; ++slot) {
            if (!p.present[slot]) continue;
            sweep.slots[slot].push_back(
                SampleOf(p.values[slot], slot >= kFirstAtListener, reference));
        }
    }
    for (int k = 0; k < kListeningAngles; ++k) {
        const ListenerPaths paths =
            PathsOf(design, DirectionOf(a.offAxisAngles[k], design.circularBoundary));
        for (double f : frequencies) {
            AnalysisPoint(design, f, paths, a);
            sweep.slots[kFirstOffAxis + k].push_back(
                SampleOf(a.acousticSum, true, PhaseReference(design, a)));
        }
    }
    return sweep;
}

}  // namespace orvane
