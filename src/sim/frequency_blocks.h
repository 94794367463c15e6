#pragma once

// How a sweep visits any list of frequencies: in blocks of the graphs' grid
// size through the column kernels, the last block padded with its last
// frequency (those points are worked but not kept).

#include <algorithm>
#include <cstddef>
#include <span>

#include "model/curve_store.h"
#include "numeric/columns.h"
#include "sim/acoustic_columns.h"

namespace orvane {

inline constexpr int kSweepBlock = kGridPoints;

// Where a block's values go: its first point in the sweep and its number of
// points (the padding of a short last block is not kept).
struct BlockPlace {
    std::size_t first;
    int count;
};

// Calls work(frequencies of the block, its place) for each block in turn.
template <class Work>
void ForEachFrequencyBlock(std::span<const double> frequencies, Work&& work) {
    for (std::size_t first = 0; first < frequencies.size(); first += kSweepBlock) {
        const int count =
            static_cast<int>(std::min<std::size_t>(kSweepBlock, frequencies.size() - first));
        Column<kSweepBlock> f;
        for (int i = 0; i < kSweepBlock; ++i) {
            f[i] = frequencies[first + static_cast<std::size_t>(std::min(i, count - 1))];
        }
        work(f, BlockPlace{first, count});
    }
}

// The same paths at every point: one listening direction.
template <int N>
ListenerPathColumns<N> SamePathsAtEveryPoint(const ListenerPaths& paths) {
    ListenerPathColumns<N> columns;
    for (int i = 0; i < N; ++i) columns.Set(i, paths);
    return columns;
}

}  // namespace orvane
