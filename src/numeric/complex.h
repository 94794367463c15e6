#pragma once

// A complex value of the simulation: a transfer-function value at s = j*omega,
// a propagation phasor or a sum of such values. A plain value, copied freely.
namespace orvane {

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

struct PolarForm {
    double magnitude = 0.0;
    double phase = 0.0;  // radians, in (-pi, pi]
};

Complex MakeComplex(double re, double im);
Complex ComplexAdd(Complex a, Complex b);
Complex ComplexMul(Complex a, Complex b);
Complex ComplexScale(double k, Complex z);
PolarForm ComplexPolar(Complex z);
double ComplexPhase(Complex z);

// -1, 0 or +1; exactly 0 only for an argument of exactly 0.
double Sign(double x);

// x^y; whole exponents 0 to 10 by repeated squaring, everything else through
// the library's pow.
double Power(double x, double y);

}  // namespace orvane
