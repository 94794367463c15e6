#include "sim/responses.h"

namespace orvane {

void DriverResponses(const Design& design, double f, Analysis& a) {
    const DriverColumns<1> d = DriverResponseColumns<1>(design, {f});
    a.wooferResponse = d.woofer.At(0);
    a.midrangeResponse = d.midrange.At(0);
    a.tweeterResponse = d.tweeter.At(0);
}

void CrossoverResponses(const Design& design, double f, Analysis& a) {
    const CrossoverColumns<1> xo = CrossoverResponseColumns<1>(design, {f});
    a.xoLowPass = xo.lowPass.At(0);
    a.xoBandPass = xo.bandPass.At(0);
    a.xoHighPass = xo.highPass.At(0);
}

}  // namespace orvane
