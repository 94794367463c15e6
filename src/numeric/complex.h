#pragma once

// A complex value of the simulation: a transfer-function value at s = j*omega,
// a propagation phasor or a sum of such values. A plain value, copied freely.
// Not std::complex: its product calls __muldc3 for the infinities, which
// keeps the column loops from running in vector registers.
namespace orvane {

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

struct PolarForm {
    double magnitude = 0.0;
    double phase = 0.0;  // radians, in (-pi, pi]
};

// The arithmetic is in the header so that the sweeps, which do little else
// per point, get it inlined.
constexpr Complex MakeComplex(double re, double im) { return Complex{re, im}; }

constexpr Complex ComplexAdd(Complex a, Complex b) { return Complex{a.re + b.re, a.im + b.im}; }

constexpr Complex ComplexMul(Complex a, Complex b) {
    return Complex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

constexpr Complex ComplexScale(double k, Complex z) { return Complex{k * z.re, k * z.im}; }

PolarForm ComplexPolar(Complex z);
// The phase of ComplexPolar alone, without working out the magnitude.
double ComplexPhase(Complex z);

// -1, 0 or +1; exactly 0 only for an argument of exactly 0.
double Sign(double x);

// x^y; whole exponents 0 to 10 by repeated squaring, everything else through
// the library's pow.
double Power(double x, double y);

}  // namespace orvane
