#include "sim/sphere_direction.h"

#include <cmath>
#include <numbers>

namespace orvane {

ListeningDirection SphereDirection(double horizontal, double vertical) {
    ListeningDirection dir = DirectionOf(vertical, true);
    // An exact 0 keeps the vertical plane's terms as DirectionOf gives them
    // (cos 0 is 1, and sin 0 is +0).
    if (horizontal != 0.0) {
        const double cosV = dir.cosTheta;
        dir.cosTheta = cosV * std::cos(horizontal);
        dir.sideways = cosV * std::sin(horizontal);
    }
    return dir;
}

ListeningDirection SphereDirectionDegrees(double horizontal, double vertical) {
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    return SphereDirection(horizontal * kRadiansPerDegree, vertical * kRadiansPerDegree);
}

}  // namespace orvane
