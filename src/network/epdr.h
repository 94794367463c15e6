#pragma once

#include <complex>
#include <span>

namespace orvane::network {

// The equivalent peak dissipation resistance of a load: the resistance that
// would make a class-B output stage dissipate the same peak power as the
// load does at the worst drive level, so that a reactive load is compared
// with a resistor for what it asks of an amplifier. The closed form of
// K. Howard ("Heavy Load", Stereophile, 2006), for the phase angle phi:
// EPDR = |Z| / 4 / ((1 - sin(5 pi/6 + 2|phi|/3)) sin(5 pi/6 - |phi|/3)).
double Epdr(std::complex<double> z);

// What the amplifier's load comes to over a sweep: the lowest |Z| and its
// frequency, and the lowest EPDR and its frequency.
struct LoadSummary {
    double minOhm = 0.0;
    double minHz = 0.0;
    double minEpdrOhm = 0.0;
    double minEpdrHz = 0.0;
};

// Over the points of a sweep (at least one).
LoadSummary SummarizeLoad(std::span<const double> frequencies,
                          std::span<const std::complex<double>> impedance);

}  // namespace orvane::network
