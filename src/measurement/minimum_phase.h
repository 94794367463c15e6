#pragma once

// The phase a minimum-phase system has with a given magnitude.
//
// Method: Bode's gain-phase integral over log frequency,
//   phase(f0) = (1/pi) * integral of dA/du * ln coth(|u|/2) du,
// u = ln(f/f0), A = ln|H|, with A straight in u between the points and
// beyond the ends along the given end slopes out to infinity. On such an A
// the integral is a sum over the points in closed form (Legendre's chi
// function, see the .cpp), so nothing is cut off and there is no linear
// frequency grid: for a second-order high-pass at 80 Hz times a second-order
// low-pass at 3 kHz given as 300 levels from 20 Hz to 20 kHz, the phase comes
// back within 0.53 degree from 50 Hz to 10 kHz (tests/measurement), the
// error being that of the end slopes, fitted to octaves where the filters'
// skirts are still bending. The
// cepstral method on an FFT's grid, the other way, loses tens of degrees at
// 10 kHz where its grid cuts the extended slope at the Nyquist frequency.

#include <vector>

namespace orvane::measurement {

// The most points the sum is worked over; a denser file is first read onto
// that many points evenly spaced in log frequency (its cost grows as the
// square of the points).
inline constexpr std::size_t kMostPhasePoints = 1024;

// The minimum phase in radians at each of `targets` (ln Hz), of the levels
// `levelDb` at `logFrequency` (ln Hz, rising), continued below and above by
// `lowSlope` and `highSlope` (dB per neper of frequency). Targets that are
// the points themselves (`targets` starting with `logFrequency`) cost half.
std::vector<double> MinimumPhase(const std::vector<double>& logFrequency,
                                 const std::vector<double>& levelDb, double lowSlope,
                                 double highSlope, const std::vector<double>& targets);

// Legendre's chi function chi2(x) = sum over odd k of x^k / k^2, 0 <= x <= 1.
double LegendreChi2(double x);

}  // namespace orvane::measurement
