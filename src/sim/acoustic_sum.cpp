#include "sim/acoustic_sum.h"

#include "sim/radiation.h"

namespace orvane {

namespace {

// Everything Rad needs besides the driver: frequency, angle, distance and
// boundary are the same for every driver of one point.
struct ListeningPoint {
    double f;
    const ListeningDirection& direction;
    double distance;
};

Radiation Carry(const ListeningPoint& p, Complex h, double a, double b, double rho) {
    Radiation out;
    RadiateToListener(p.f, p.direction, a, b, rho, p.distance, h, out);
    return out;
}

Complex Mean(Complex x, Complex y) { return ComplexScale(0.5, ComplexAdd(x, y)); }

// A pair placed symmetrically at +b and -b about the axis: the mean of both
// carried responses and of both delay phasors.
Radiation CarryPair(const ListeningPoint& p, Complex h, double a, double b, double rho) {
    const Radiation upper = Carry(p, h, a, +b, rho);
    const Radiation lower = Carry(p, h, a, -b, rho);
    Radiation mean;
    mean.carried = Mean(upper.carried, lower.carried);
    mean.delayPhasor = Mean(upper.delayPhasor, lower.delayPhasor);
    return mean;
}

}  // namespace

void AcousticSum(SystemParameters& sp, double f, double theta) {
    AcousticSum(sp, f, DirectionOf(theta, sp.circularBoundary));
}

void AcousticSum(SystemParameters& sp, double f, const ListeningDirection& direction) {
    if (sp.threeWay > 1) return;
    const Geometry g = sp.geometry;
    const ListeningPoint p{f, direction, g.listenerDistance};
    const double rhoW = sp.woofer.pistonRadius;
    const double rhoM = sp.midrange.pistonRadius;
    const double rhoT = sp.tweeter.pistonRadius;

    if (sp.threeWay == 0 && sp.dAppolito == 0) {
        const Radiation w = Carry(p, sp.wooferResponse, g.wooferOffset, +g.wooferHeight, rhoW);
        const Radiation t = Carry(p, sp.tweeterResponse, g.tweeterOffset, -g.wooferHeight, rhoT);
        sp.wooferAtListener = w.carried;
        sp.wooferDelayPhasor = w.delayPhasor;
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
    } else if (sp.threeWay == 0 && sp.dAppolito == 1) {
        const Radiation w = CarryPair(p, sp.wooferResponse, g.wooferOffset, g.wooferHeight, rhoW);
        const Radiation t = Carry(p, sp.tweeterResponse, g.tweeterOffset, 0.0, rhoT);
        sp.wooferAtListener = w.carried;
        sp.wooferDelayPhasor = w.delayPhasor;  // a mean, no longer of unit length
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
    } else if (sp.threeWay == 1 && sp.dAppolito == 0) {
        const Radiation w = Carry(p, sp.wooferResponse, g.wooferOffset, +g.wooferHeight, rhoW);
        const Radiation m = Carry(p, sp.midrangeResponse, g.midrangeOffset, 0.0, rhoM);
        const Radiation t = Carry(p, sp.tweeterResponse, g.tweeterOffset, -g.tweeterHeight, rhoT);
        sp.wooferAtListener = w.carried;
        sp.wooferDelayPhasor = w.delayPhasor;
        sp.midrangeAtListener = m.carried;
        sp.midrangeDelayPhasor = m.delayPhasor;
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
    } else if (sp.threeWay == 1 && sp.dAppolito == 1) {
        // The woofer and midrange pairs' phasors are not kept: the phase
        // graph of this layout is referenced to the tweeter.
        sp.wooferAtListener =
            CarryPair(p, sp.wooferResponse, g.wooferOffset, g.wooferHeight, rhoW).carried;
        sp.midrangeAtListener =
            CarryPair(p, sp.midrangeResponse, g.midrangeOffset, g.midrangeHeight, rhoM).carried;
        const Radiation t = Carry(p, sp.tweeterResponse, g.tweeterOffset, 0.0, rhoT);
        sp.tweeterAtListener = t.carried;
        sp.tweeterDelayPhasor = t.delayPhasor;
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
