#include "sim/direction_sweep.h"

#include <algorithm>
#include <array>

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

// One block of directions at one frequency, the last block padded with its
// last direction.
ORVANE_COLUMN_KERNEL void DirectionBlockAt(const Design& design, const PointResponses& atFrequency,
                                           double frequency,
                                           std::span<const ListeningDirection> directions,
                                           std::size_t first, std::span<double> levels) {
    const std::size_t count = std::min<std::size_t>(kSweepBlock, directions.size() - first);
    std::array<ListeningDirection, kSweepBlock> block;
    for (std::size_t j = 0; j < block.size(); ++j) block[j] = directions[first + std::min(j, count - 1)];
    ResponseColumns<kSweepBlock> responses;
    for (int j = 0; j < kSweepBlock; ++j) responses.Set(j, frequency, atFrequency);
    const AcousticColumns<kSweepBlock> acoustic = AcousticSumColumns<kSweepBlock>(
        design, responses, PathColumnsOf<kSweepBlock>(design, block));
    for (std::size_t j = 0; j < count; ++j) {
        levels[first + j] = Decibels(acoustic.sum.At(static_cast<int>(j)));
    }
}

}  // namespace

std::vector<double> LevelsAtFrequency(const Design& design, double frequency,
                                      std::span<const ListeningDirection> directions) {
    std::vector<double> levels(directions.size());
    const PointResponses atFrequency = ResponsesAt(design, frequency);
    for (std::size_t first = 0; first < directions.size(); first += kSweepBlock) {
        DirectionBlockAt(design, atFrequency, frequency, directions, first, levels);
    }
    return levels;
}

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
