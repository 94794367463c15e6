#pragma once

// The level of the acoustic sum in any direction round the speaker, at any
// list of frequencies: the sweep of the graphs (the same responses, paths,
// piston directivity and sum) visiting directions instead of listening
// angles.

#include <span>
#include <vector>

#include "model/design.h"
#include "sim/radiation.h"

namespace orvane {

// Levels in dB re 1, one row a direction, one column a frequency.
class DirectionLevels {
public:
    DirectionLevels(std::span<const double> frequencies, int directions);

    std::span<const double> Frequencies() const { return frequencies_; }
    int Directions() const { return directions_; }
    std::span<const double> Row(int direction) const;
    std::span<double> RowToWrite(int direction);

private:
    std::vector<double> frequencies_;
    int directions_ = 0;
    std::vector<double> levels_;
};

// The sum's level in each direction (sim/sphere_direction.h makes
// directions on the sphere) at each frequency. The frequencies are worked in
// the sweep's blocks; each direction's value is that of SweepCurves at the
// same paths, to the last bit.
DirectionLevels SweepDirections(const Design& design, std::span<const double> frequencies,
                                std::span<const ListeningDirection> directions);

// The sum's level in each direction at one frequency: the directions are
// the points of the column kernels (as the pattern's angles are), the same
// values as SweepDirections gives, to the last bit.
std::vector<double> LevelsAtFrequency(const Design& design, double frequency,
                                      std::span<const ListeningDirection> directions);

}  // namespace orvane
