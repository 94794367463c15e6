#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>

namespace orvane {

inline constexpr int kGridPoints = 65;
inline constexpr int kCurveSlots = 16;

// Screen rows of one curve, one per grid frequency, 0 at the top of the screen.
using CurveRows = std::array<std::uint16_t, kGridPoints>;

// The curves waiting to be drawn: sixteen slots in groups of four, one group
// per magnitude graph, each slot a block of its own from the memory the store
// was made with, and the phase curve held directly. The store owns its
// blocks: a copy gets blocks of its own (from the default memory, never from
// the original's) holding the same rows, and the blocks go back when the
// store goes.
class CurveStore {
public:
    // Sixteen zeroed curves from `memory`, slot 0 first. When the memory runs
    // out the blocks already obtained go back and std::bad_alloc passes on.
    explicit CurveStore(std::pmr::memory_resource* memory = std::pmr::new_delete_resource());
    CurveStore(const CurveStore& other);
    CurveStore& operator=(const CurveStore& other);
    ~CurveStore();

    CurveRows& Slot(int slot) { return *slots_[static_cast<std::size_t>(slot)]; }
    const CurveRows& Slot(int slot) const { return *slots_[static_cast<std::size_t>(slot)]; }
    CurveRows& PhaseRows() { return phaseRows_; }
    const CurveRows& PhaseRows() const { return phaseRows_; }

private:
    void Release();

    std::pmr::memory_resource* memory_;
    std::array<CurveRows*, kCurveSlots> slots_{};
    CurveRows phaseRows_{};
};

}  // namespace orvane
