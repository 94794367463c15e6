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

PlacementDirectivities DirectivitiesAt(const Design& design, double f, const ListenerPaths& p) {
    const double rhoW = design.drivers.woofer.pistonRadius;
    const double rhoM = design.drivers.midrange.pistonRadius;
    const double rhoT = design.drivers.tweeter.pistonRadius;
    const std::array<double, 5> d = PistonDirectivities<5>(
        {p.woofer.sinAlpha, p.wooferLower.sinAlpha, p.midrange.sinAlpha,
         p.midrangeLower.sinAlpha, p.tweeter.sinAlpha},
        f, {rhoW, rhoW, rhoM, rhoM, rhoT});
    return PlacementDirectivities{d[0], d[1], d[2], d[3], d[4]};
}

}  // namespace

ListenerPaths PathsOf(const Design& design, const ListeningDirection& direction) {
    const Geometry& g = design.geometry;
    const double d = g.listenerDistance;
    ListenerPaths p;
    if (!design.dAppolito) {
        p.woofer = PathOf(direction, g.wooferOffset, +g.wooferHeight, d);
        // Two-way places the tweeter at the woofer's height below the axis.
        const double tweeterBelow = !design.threeWay ? g.wooferHeight : g.tweeterHeight;
        p.tweeter = PathOf(direction, g.tweeterOffset, -tweeterBelow, d);
        if (design.threeWay) p.midrange = PathOf(direction, g.midrangeOffset, 0.0, d);
    } else {
        p.woofer = PathOf(direction, g.wooferOffset, +g.wooferHeight, d);
        p.wooferLower = PathOf(direction, g.wooferOffset, -g.wooferHeight, d);
        p.tweeter = PathOf(direction, g.tweeterOffset, 0.0, d);
        if (design.threeWay) {
            p.midrange = PathOf(direction, g.midrangeOffset, +g.midrangeHeight, d);
            p.midrangeLower = PathOf(direction, g.midrangeOffset, -g.midrangeHeight, d);
        }
    }
    return p;
}

void AcousticSum(const Design& design, double f, double theta, Analysis& a) {
    AcousticSum(design, f, PathsOf(design, DirectionOf(theta, design.circularBoundary)), a);
}

void AcousticSum(const Design& design, double f, const ListenerPaths& p, Analysis& a) {
    const PlacementDirectivities dir = DirectivitiesAt(design, f, p);
    const Complex hW = a.wooferResponse;
    const Complex hM = a.midrangeResponse;
    const Complex hT = a.tweeterResponse;

    if (!design.dAppolito) {
        const Radiation w = CarryAlong(p.woofer, f, dir.woofer, hW);
        const Radiation t = CarryAlong(p.tweeter, f, dir.tweeter, hT);
        a.wooferAtListener = w.carried;
        a.wooferDelayPhasor = w.delayPhasor;
        a.tweeterAtListener = t.carried;
        a.tweeterDelayPhasor = t.delayPhasor;
        if (design.threeWay) {
            const Radiation m = CarryAlong(p.midrange, f, dir.midrange, hM);
            a.midrangeAtListener = m.carried;
            a.midrangeDelayPhasor = m.delayPhasor;
        }
    } else {
        const Radiation w = MeanOfPair(CarryAlong(p.woofer, f, dir.woofer, hW),
                                       CarryAlong(p.wooferLower, f, dir.wooferLower, hW));
        const Radiation t = CarryAlong(p.tweeter, f, dir.tweeter, hT);
        a.wooferAtListener = w.carried;
        a.tweeterAtListener = t.carried;
        a.tweeterDelayPhasor = t.delayPhasor;
        if (!design.threeWay) {
            a.wooferDelayPhasor = w.delayPhasor;  // a mean, no longer of unit length
        } else {
            // The woofer and midrange pairs' phasors are not kept: the phase
            // graph of this layout is referenced to the tweeter.
            a.midrangeAtListener = MeanOfPair(CarryAlong(p.midrange, f, dir.midrange, hM),
                                              CarryAlong(p.midrangeLower, f, dir.midrangeLower, hM))
                                       .carried;
        }
    }

    a.wooferAcoustic = ComplexMul(a.wooferAtListener, a.xoLowPass);
    a.tweeterAcoustic = ComplexMul(a.tweeterAtListener, a.xoHighPass);
    if (design.threeWay) {
        a.midrangeAcoustic = ComplexMul(a.midrangeAtListener, a.xoBandPass);
        a.acousticSum =
            ComplexAdd(ComplexAdd(a.wooferAcoustic, a.midrangeAcoustic), a.tweeterAcoustic);
    } else {
        a.midrangeAcoustic = Complex{0.0, 0.0};
        a.acousticSum = ComplexAdd(a.wooferAcoustic, a.tweeterAcoustic);
    }
}

}  // namespace orvane
