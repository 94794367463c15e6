#include "sim/direction_sweep.h"

#include "sim/acoustic_sum.h"
#include "sim/frequency_blocks.h"
#include "sim/levels.h"
#include "sim/responses.h"

namespace orvane {

DirectionLevels::DirectionLevels(std::span<const double> frequencies, int directions)
    : frequencies_(frequencies.begin(), frequencies.end()),
      directions_(directions),
      levels_(frequencies.size() * static_cast<std::size_t>(directions)) {}

std::span<const double> DirectionLevels::Row(int direction) const {
    const std::size_t n = frequencies_.size();
    return {levels_.data() + n * static_cast<std::size_t>(direction), n};
}

std::span<double> DirectionLevels::RowToWrite(int direction) {
    const std::size_t n = frequencies_.size();
    return {levels_.data() + n * static_cast<std::size_t>(direction), n};
}

namespace {

// One block: the responses once, then the sum along each direction's paths.
ORVANE_COLUMN_KERNEL void SweepDirectionBlock(const Design& design,
                                              std::span<const ListenerPaths> paths,
                                              const Column<kSweepBlock>& f, BlockPlace place,
                                              DirectionLevels& levels) {
    const ResponseColumns<kSweepBlock> r = ResponseColumnsAt<kSweepBlock>(design, f);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const AcousticColumns<kSweepBlock> acoustic = AcousticSumColumns<kSweepBlock>(
            design, r, SamePathsAtEveryPoint<kSweepBlock>(paths[k]));
        double* row = levels.RowToWrite(static_cast<int>(k)).data() + place.first;
        for (int i = 0; i < place.count; ++i) row[i] = Decibels(acoustic.sum.At(i));
    }
}

}  // namespace

DirectionLevels SweepDirections(const Design& design, std::span<const double> frequencies,
                                std::span<const ListeningDirection> directions) {
    DirectionLevels levels(frequencies, static_cast<int>(directions.size()));
    std::vector<ListenerPaths> paths;
    paths.reserve(directions.size());
    for (const ListeningDirection& direction : directions) {
        paths.push_back(PathsOf(design, direction));
    }
    ForEachFrequencyBlock(frequencies, [&](const Column<kSweepBlock>& f, BlockPlace place) {
        SweepDirectionBlock(design, paths, f, place, levels);
    });
    return levels;
}

}  // namespace orvane
