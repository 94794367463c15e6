#include "sim/radiation.h"

#include <cmath>

namespace orvane {

ListeningDirection DirectionOf(double theta, bool circular) {
    ListeningDirection dir;
    dir.sinTheta = std::sin(theta);
    dir.cosTheta = std::cos(theta);
    dir.tanTheta = circular ? 0.0 : std::tan(theta);
    dir.circular = circular;
    return dir;
}

DriverPath PathOf(const ListeningDirection& direction, double a, double b, double d) {
    return PathColumnOf<1>({direction}, a, b, d).At(0);
}

void RadiateToListener(double f, double theta, double a, double b, double rho, double d,
                       bool circular, Complex h, Radiation& out) {
    const PathColumn<1> path = PathColumnOf<1>({DirectionOf(theta, circular)}, a, b, d);
    ComplexColumn<1> response;
    response.Set(0, h);
    const Column<1> frequency{f};
    const CarriedColumns<1> carried = CarryAlongColumn<1>(path, frequency, rho, response);
    out.carried = carried.carried.At(0);
    out.delayPhasor = carried.delayPhasor.At(0);
    out.pathLength = path.length[0];
    out.phase = -(path.twoPiLength[0] * f / kSpeedOfSound);
}

void PistonDirectivity(double alpha, double f, double rho, double& directivity) {
    directivity = PistonDirectivityColumn<1>({std::sin(alpha)}, {f}, rho)[0];
}

}  // namespace orvane
