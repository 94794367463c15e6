#include "network/epdr.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::network {

double Epdr(std::complex<double> z) {
    constexpr double kFiveSixthsPi = 5.0 * std::numbers::pi / 6.0;
    const double phi = std::fabs(std::arg(z));
    return std::abs(z) * 0.25 /
           ((1.0 - std::sin(kFiveSixthsPi + 2.0 * phi / 3.0)) * std::sin(kFiveSixthsPi - phi / 3.0));
}

LoadSummary SummarizeLoad(std::span<const double> frequencies,
                          std::span<const std::complex<double>> impedance) {
    LoadSummary s;
    s.minOhm = std::numeric_limits<double>::infinity();
    s.minEpdrOhm = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < frequencies.size() && i < impedance.size(); ++i) {
        const double ohm = std::abs(impedance[i]);
        const double epdr = Epdr(impedance[i]);
        if (ohm < s.minOhm) {
            s.minOhm = ohm;
            s.minHz = frequencies[i];
        }
        if (epdr < s.minEpdrOhm) {
            s.minEpdrOhm = epdr;
            s.minEpdrHz = frequencies[i];
        }
    }
    return s;
}

}  // namespace orvane::network
