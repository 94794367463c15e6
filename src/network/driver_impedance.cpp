#include "network/driver_impedance.h"

#include <numbers>

namespace orvane::network {

namespace {

using Value = std::complex<double>;

double Angular(double f) { return 2.0 * std::numbers::pi * f; }

}  // namespace

DriverCircuit FreeAirCircuit(const ElectricalData& data, double fs) {
    const double ws = Angular(fs);
    DriverCircuit c;
    c.re = data.re;
    c.le = data.le;
    c.res = data.re * data.qms / data.qes;
    c.cmes = data.qes / (ws * data.re);
    c.lces = data.re / (ws * data.qes);
    c.resonanceHz = fs;
    c.qes = data.qes;
    c.qms = data.qms;
    return c;
}

DriverCircuit ClosedBoxCircuit(const ElectricalData& inBox, double fc) {
    return FreeAirCircuit(inBox, fc);
}

DriverCircuit VentedBoxCircuit(const ElectricalData& freeAir, double fs, const VentedBox& box) {
    DriverCircuit c = FreeAirCircuit(freeAir, fs);
    // Without a compliance ratio the box is too large to act: free air.
    if (!(box.alpha > 0.0)) return c;
    const double wb = Angular(box.fb);
    c.vented = true;
    c.lceb = c.lces / box.alpha;
    c.cmep = 1.0 / (wb * wb * c.lceb);
    c.rel = wb * c.lceb / box.ql;
    return c;
}

Value CircuitImpedance(const DriverCircuit& c, double f) {
    const double w = Angular(f);
    const Value jw(0.0, w);
    Value motional = 1.0 / c.res + 1.0 / (jw * c.lces) + jw * c.cmes;
    if (c.vented) motional += 1.0 / (jw * c.lceb + c.rel + 1.0 / (jw * c.cmep));
    return c.re + jw * c.le + 1.0 / motional;
}

}  // namespace orvane::network
