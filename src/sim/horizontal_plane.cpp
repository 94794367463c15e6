#include "sim/horizontal_plane.h"

#include "sim/sphere_direction.h"

namespace orvane {

std::vector<double> FullCircleDegrees(int count) {
    std::vector<double> degrees(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Worked from both ends so that the middle angle is exactly 0 when
        // there is one.
        degrees[static_cast<std::size_t>(k)] = (360.0 * k - 180.0 * (count - 1)) / (count - 1);
    }
    return degrees;
}

DirectionLevels HorizontalMap(const Design& design, std::span<const double> frequencies,
                              std::span<const double> degrees) {
    std::vector<ListeningDirection> directions;
    directions.reserve(degrees.size());
    for (double h : degrees) directions.push_back(SphereDirectionDegrees(h, 0.0));
    return SweepDirections(design, frequencies, directions);
}

std::vector<double> HorizontalPolarLevels(const Design& design, double frequency,
                                          std::span<const double> degrees) {
    const double f[] = {frequency};
    const DirectionLevels map = HorizontalMap(design, f, degrees);
    std::vector<double> levels(degrees.size());
    for (std::size_t k = 0; k < degrees.size(); ++k) levels[k] = map.Row(static_cast<int>(k))[0];
    return levels;
}

}  // namespace orvane
