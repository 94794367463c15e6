// The curves as an owning store: what a copy shares with its original, and
// where the curves' memory goes.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "model/curve_store.h"
#include "platform/heap.h"

namespace orvane {
namespace {

TEST(CurveStore, ACopyHasCurvesOfItsOwnFromOtherMemory) {
    Heap heap;
    HeapMemory memory(heap);
    CurveStore store(&memory);
    EXPECT_EQ(heap.InUse(), kCurveSlots * sizeof(CurveRows));
    store.Slot(5)[10] = 123;
    store.PhaseRows()[64] = 7;

    CurveStore copy = store;
    EXPECT_EQ(heap.InUse(), kCurveSlots * sizeof(CurveRows)) << "the copy drew on the heap";
    EXPECT_EQ(copy.Slot(5)[10], 123);
    EXPECT_EQ(copy.PhaseRows()[64], 7);
    copy.Slot(5)[10] = 456;
    copy.PhaseRows()[64] = 8;
    EXPECT_EQ(store.Slot(5)[10], 123);
    EXPECT_EQ(store.PhaseRows()[64], 7);
}

TEST(CurveStore, MemoryThatRunsOutPartWayKeepsNothing) {
    for (int blocks : {0, 1, kCurveSlots - 1}) {
        Heap heap(static_cast<std::size_t>(blocks) * sizeof(CurveRows));
        HeapMemory memory(heap);
        EXPECT_THROW(CurveStore store(&memory), std::bad_alloc) << blocks;
        EXPECT_EQ(heap.InUse(), 0u) << blocks;
    }
    Heap heap(kCurveSlots * sizeof(CurveRows));
    HeapMemory memory(heap);
    {
        const CurveStore store(&memory);
        for (int k = 0; k < kCurveSlots; ++k) EXPECT_EQ(store.Slot(k), CurveRows{}) << k;
    }
    EXPECT_EQ(heap.InUse(), 0u) << "the blocks go back with the store";
}

}  // namespace
}  // namespace orvane
