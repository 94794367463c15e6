#pragma once

#include <complex>

namespace orvane::dsp {

// One digital section, a0 = 1:
//   H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// A first-order section has b2 = a2 = 0.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    int order = 2;
};

// The bilinear transform of the analog prototypes, each prewarped at its own
// natural frequency f0 (Hz) so that the digital section matches the analog
// one exactly there: 1 / (u^2 + u / q + 1) and u^2 / (u^2 + u / q + 1) with
// u = s / (2 pi f0); first order 1 / (u + 1) and u / (u + 1). `rate` in Hz;
// f0 must lie below rate / 2.
Biquad SecondOrderLowPass(double f0, double q, double rate);
Biquad SecondOrderHighPass(double f0, double q, double rate);
Biquad FirstOrderLowPass(double f0, double rate);
Biquad FirstOrderHighPass(double f0, double rate);

// The section times `gain` (its numerator scaled).
Biquad Scaled(Biquad biquad, double gain);

// The section's value at f (Hz) at the sample rate `rate`.
std::complex<double> BiquadResponse(const Biquad& biquad, double f, double rate);

}  // namespace orvane::dsp
