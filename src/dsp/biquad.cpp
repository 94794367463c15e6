#include "dsp/biquad.h"

#include <cmath>
#include <numbers>

namespace orvane::dsp {

namespace {

// The digital angle of f0, and with it the prewarped analog corner: the
// bilinear transform s = K (1 - z^-1) / (1 + z^-1) with K = w0 / tan(w0 T / 2)
// maps w0 onto itself.
double DigitalAngle(double f0, double rate) { return 2.0 * std::numbers::pi * f0 / rate; }

}  // namespace

Biquad SecondOrderLowPass(double f0, double q, double rate) {
    const double w = DigitalAngle(f0, rate);
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    return {.b0 = (1.0 - cosW) / 2.0 / a0,
            .b1 = (1.0 - cosW) / a0,
            .b2 = (1.0 - cosW) / 2.0 / a0,
            .a1 = -2.0 * cosW / a0,
            .a2 = (1.0 - alpha) / a0,
            .order = 2};
}

Biquad SecondOrderHighPass(double f0, double q, double rate) {
    const double w = DigitalAngle(f0, rate);
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    return {.b0 = (1.0 + cosW) / 2.0 / a0,
            .b1 = -(1.0 + cosW) / a0,
            .b2 = (1.0 + cosW) / 2.0 / a0,
            .a1 = -2.0 * cosW / a0,
            .a2 = (1.0 - alpha) / a0,
            .order = 2};
}

// With t = tan(w0 T / 2): 1 / (u + 1) becomes t (1 + z^-1) / ((1 + t) + (t - 1) z^-1).
Biquad FirstOrderLowPass(double f0, double rate) {
    const double t = std::tan(DigitalAngle(f0, rate) / 2.0);
    return {.b0 = t / (1.0 + t), .b1 = t / (1.0 + t), .b2 = 0.0, .a1 = (t - 1.0) / (1.0 + t),
            .a2 = 0.0, .order = 1};
}

Biquad FirstOrderHighPass(double f0, double rate) {
    const double t = std::tan(DigitalAngle(f0, rate) / 2.0);
    return {.b0 = 1.0 / (1.0 + t), .b1 = -1.0 / (1.0 + t), .b2 = 0.0,
            .a1 = (t - 1.0) / (1.0 + t), .a2 = 0.0, .order = 1};
}

Biquad Scaled(Biquad biquad, double gain) {
    biquad.b0 *= gain;
    biquad.b1 *= gain;
    biquad.b2 *= gain;
    return biquad;
}

std::complex<double> BiquadResponse(const Biquad& biquad, double f, double rate) {
    const std::complex<double> z1 = std::polar(1.0, -DigitalAngle(f, rate));  // z^-1
    const std::complex<double> z2 = z1 * z1;
    return (biquad.b0 + biquad.b1 * z1 + biquad.b2 * z2) / (1.0 + biquad.a1 * z1 + biquad.a2 * z2);
}

}  // namespace orvane::dsp
