#include "model/design.h"

namespace orvane {

namespace {

DriverData DefaultWoofer() {
    DriverData d;
    d.vented = Enclosure::kVented;
    d.resonance = 23.0;
    d.q = 0.375;
    d.ql = 7.0;
    d.fs = 23.0;
    d.fb = 30.0;
    d.tuningRatio = 1.304348;
    d.vas = 5.78;
    d.vb = 2.2;
    d.compliance = 2.627273;
    d.polarity = 1.0;
    d.boxOrder = 4;
    d.rollOffOrder = 2;
    d.rollOffFrequency = 1000.0;
    d.rollOffRipple = 0;
    d.pistonRadius = 0.347917;
    return d;
}

// Midrange and tweeter share the closed-box layout; only these differ.
DriverData DefaultSmallDriver(double resonance, std::uint16_t rollOffOrder, double rollOffFrequency,
                              double pistonRadius) {
    DriverData d;
    d.vented = Enclosure::kClosed;
    d.resonance = resonance;
    d.q = 0.707;
    d.ql = 10000.0;
    d.fs = resonance;
    d.fb = resonance;
    d.tuningRatio = 1.0;
    d.vas = 0.01;
    d.vb = 1e18;
    d.compliance = 1e-20;
    d.polarity = 1.0;
    d.boxOrder = 2;
    d.rollOffOrder = rollOffOrder;
    d.rollOffFrequency = rollOffFrequency;
    d.rollOffRipple = 0;
    d.pistonRadius = pistonRadius;
    return d;
}

Drivers DefaultDrivers() {
    Drivers d;
    d.woofer = DefaultWoofer();
    d.midrange = DefaultSmallDriver(110.0, 2, 5000.0, 0.125);
    d.tweeter = DefaultSmallDriver(1000.0, 1, 25000.0, 0.041667);

    // Stored as given: these are what the driver form computes from the
    // records above, to the digits shown, and are not recomputed here.
    d.wooferBoxPoly = {1, 3.170632955, 4.466209297, 2.49807444988, 1};
    d.wooferRollOffPoly = {1, 1.41421356237, 1, 0, 0};
    d.midrangeBoxPoly = {1, 1.414427157, 1};
    d.midrangeRollOffPoly = {1, 1.41421356237, 1, 0, 0};
    d.tweeterBoxPoly = {1, 1.414427157, 1};
    d.tweeterRollOffPoly = {1, 1, 0, 0, 0};
    return d;
}

// The three-way values are the design result of the parallel fourth-order
// type at a spread of 15 (3000 / 200); fields it does not produce stay 0.
Crossover DefaultCrossover() {
    Crossover c;
    c.order = 4;
    c.polynomialA = {1, 2.81904289086, 3.991151529635, 2.82529698603, 1};
    c.polynomialB = {1, 0, 0, 0, 1};
    c.twoWayType = TwoWayType::kAllPass;
    c.twoWayFrequency = 2500.0;
    c.twoWayLowUnderlap = 0.0;
    c.twoWayHighUnderlap = 0.0;
    c.twoWayHighPolarity = 1.0;
    c.twoWayDipPeak = 0.0;
    c.threeWayType = ThreeWayType::kParallel;
    c.threeWayLowFrequency = 200.0;
    c.threeWayHighFrequency = 3000.0;
    c.threeWayStage1Polarity = 1.0;
    c.threeWayStage2Polarity = 1.0;
    c.threeWayBandPolarity = 1.0;
    c.threeWayBandGain = 0.0;
    c.threeWayGainRatio = 0.0;
    c.threeWayPolarityProduct = 0.0;
    c.threeWayParallelGain = 0.9999921301247;
    return c;
}

// Three-way Standard layout: midrange 8.75 in above the woofer, tweeter
// 5.75 in above the midrange.
Geometry DefaultGeometry() {
    Geometry g;
    g.wooferOffset = 0.395833;
    g.midrangeOffset = 0.145833;
    g.tweeterOffset = 0.010417;
    g.wooferHeight = 0.729167;
    g.midrangeHeight = 0.0;
    g.tweeterHeight = 0.479167;
    g.listenerDistance = 10.0;
    return g;
}

}  // namespace

Design DefaultDesign() {
    Design d;
    d.threeWay = true;
    d.dAppolito = false;
    d.circularBoundary = false;
    d.drivers = DefaultDrivers();
    d.crossover = DefaultCrossover();
    d.geometry = DefaultGeometry();
    return d;
}

}  // namespace orvane
