#include "sim/acoustic_sum.h"

#include "sim/radiation.h"

namespace orvane {

namespace {

Complex Mean(Complex x, Complex y) { return ComplexScale(0.5, ComplexAdd(x, y)); }

// A pair placed symmetrically about the axis: the mean of both carried
// responses and of both delay phasors.
Radiation MeanOfPair(const Radiation& upper, const Radiation& lower) {
    Radiation mean;
    mean.carried = Mean(upper.carried, lower.carried);
    mean.delayPhasor = Mean(upper.delayPhasor, lower.delayPhasor);
    return mean;
}

// The directivities of every placement at f, worked together; those a layout
// does not use come out of default paths and are not looked at.
struct PlacementDirectivities {
    double woofer, wooferLower, midrange, midrangeLower, tweeter;
};

PlacementDirectivities DirectivitiesAt(const SystemParameters& sp, double f,
                                       const ListenerPaths& p) {
    const double rhoW = sp.woofer.pistonRadius;
    const double rhoM = sp.midrange.pistonRadius;
    const double rhoT = sp.tweeter.pistonRadius;
    const std::array<double, 5> d = PistonDirectivities<5>(
        {p.woofer.sinAlpha, p.wooferLower.sinAlpha, p.midrange.sinAlpha,
         p.midrangeLower.sinAlpha, p.tweeter.sinAlpha},
        f, {rhoW, rhoW, rhoM, rhoM, rhoT});
    return PlacementDirectivities{d[0], d[1], d[2], d[3], d[4]};
}

}  // namespace

ListenerPaths PathsOf(const SystemParameters& sp, const ListeningDirection& direction) {
    const Geometry g = sp.geometry;
    const double d = g.listenerDistance;
    ListenerPaths p;
    if (sp.threeWay > 1) return p;
    if (sp.dAppolito == 0) {
        p.woofer = PathOf(direction, g.wooferOffset, +g.wooferHeight, d);
        // Two-way places the tweeter at the woofer's height below the axis.
        const double tweeterBelow = sp.threeWay == 0 ? g.wooferHeight : g.tweeterHeight;
        p.tweeter = PathOf(direction, g.tweeterOffset, -tweeterBelow, d);
        if (sp.threeWay == 1) p.midrange = PathOf(direction, g.midrangeOffset, 0.0, d);
    } else if (sp.dAppolito == 1) {
        p.woofer = PathOf(direction, g.wooferOffset, +g.wooferHeight, d);
        p.wooferLower = PathOf(direction, g.wooferOffset, -g.wooferHeight, d);
        p.tweeter = PathOf(direction, g.tweeterOffset, 0.0, d);
        if (sp.threeWay == 1) {
            p.midrange = PathOf(direction, g.midrangeOffset, +g.midrangeHeight, d);
            p.midrangeLower = PathOf(direction, g.midrangeOffset, -g.midrangeHeight, d);
        }
    }
    return p;
}

void AcousticSum(SystemParameters& sp, double f, double theta) {
    AcousticSum(sp, f, PathsOf(sp, DirectionOf(theta, sp.circularBoundary)));
}

void AcousticSum(SystemParameters& sp, double f, const ListenerPaths& p) {
    if (sp.threeWay > 1) return;
    const PlacementDirectivities dir = DirectivitiesAt(sp, f, p);
    const Complex hW = sp.wooferResponse;
    const Complex hM = sp.midrangeResponse;
    const Complex hT = sp.tweeterResponse;

    if (sp.dAppolito == 0) {
        const Radiation w = CarryAlong(p.woofer, f, dir.woofer, hW);
        const Radiation t = CarryAlong(p.tweeter, f, dir.tweeter, hT);
        sp.wooferAtListener = w.carried;
        sp.wooferDelayPhasor = w.delayPhasor;
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
        if (sp.threeWay == 1) {
            const Radiation m = CarryAlong(p.midrange, f, dir.midrange, hM);
            sp.midrangeAtListener = m.carried;
            sp.midrangeDelayPhasor = m.delayPhasor;
        }
    } else if (sp.dAppolito == 1) {
        const Radiation w = MeanOfPair(CarryAlong(p.woofer, f, dir.woofer, hW),
                                       CarryAlong(p.wooferLower, f, dir.wooferLower, hW));
        const Radiation t = CarryAlong(p.tweeter, f, dir.tweeter, hT);
        sp.wooferAtListener = w.carried;
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
        if (sp.threeWay == 0) {
            sp.wooferDelayPhasor = w.delayPhasor;  // a mean, no longer of unit length
        } else {
            // The woofer and midrange pairs' phasors are not kept: the phase
            // graph of this layout is referenced to the tweeter.
            sp.midrangeAtListener =
                MeanOfPair(CarryAlong(p.midrange, f, dir.midrange, hM),
                           CarryAlong(p.midrangeLower, f, dir.midrangeLower, hM))
                    .carried;
        }
    }

    sp.wooferAcoustic = ComplexMul(sp.wooferAtListener, sp.xoLowPass);
    sp.tweeterAcoustic = ComplexMul(sp.tweeterAtListener, sp.xoHighPass);
    if (sp.threeWay == 1) {
        sp.midrangeAcoustic = ComplexMul(sp.midrangeAtListener, sp.xoBandPass);
        sp.acousticSum =
            ComplexAdd(ComplexAdd(sp.wooferAcoustic, sp.midrangeAcoustic), sp.tweeterAcoustic);
    } else {
        sp.midrangeAcoustic = Complex{0.0, 0.0};
        sp.acousticSum = ComplexAdd(sp.wooferAcoustic, sp.tweeterAcoustic);
    }
}

}  // namespace orvane
