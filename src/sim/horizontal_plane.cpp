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

namespace {

std::vector<ListeningDirection> HorizontalDirections(std::span<const double> degrees) {
    std::vector<ListeningDirection> directions;
    directions.reserve(degrees.size());
    for (double h : degrees) directions.push_back(SphereDirectionDegrees(h, 0.0));
    return directions;
}

}  // namespace

DirectionLevels HorizontalMap(const Design& design, std::span<const double> frequencies,
                              std::span<const double> degrees) {
    return SweepDirections(design, frequencies, HorizontalDirections(degrees));
}

std::vector<double> HorizontalPolarLevels(const Design& design, double frequency,
                                          std::span<const double> degrees) {
    return LevelsAtFrequency(design, frequency, HorizontalDirections(degrees));
}

}  // namespace orvane
