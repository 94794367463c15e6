#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>

#include "model/curve.h"

namespace orvane {

inline constexpr int kGridPoints = 65;

// Screen rows of one curve, one per grid frequency, 0 at the top of the screen.
using CurveRows = std::array<std::uint16_t, kGridPoints>;

// The curves waiting to be drawn: each magnitude curve a block of its own
// from the memory the store was made with, and the phase curve held
// directly. The store owns its blocks: a copy gets blocks of its own (from
// the default memory, never from the original's) holding the same rows, and
// the blocks go back when the store goes.
class CurveStore {
public:
    // Sixteen zeroed curves from `memory`, the first curve first. When the
    // memory runs out the blocks already obtained go back and std::bad_alloc
    // passes on.
    explicit CurveStore(std::pmr::memory_resource* memory = std::pmr::new_delete_resource());
    CurveStore(const CurveStore& other);
    CurveStore& operator=(const CurveStore& other);
    ~CurveStore();

    CurveRows& Rows(Curve c) {
        return c == Curve::kSumPhase ? phaseRows_ : *blocks_[static_cast<std::size_t>(IndexOf(c))];
    }
    const CurveRows& Rows(Curve c) const {
        return c == Curve::kSumPhase ? phaseRows_ : *blocks_[static_cast<std::size_t>(IndexOf(c))];
    }

private:
    void Release();

    std::pmr::memory_resource* memory_;
    std::array<CurveRows*, kMagnitudeCurves> blocks_{};
    CurveRows phaseRows_{};
};

}  // namespace orvane
