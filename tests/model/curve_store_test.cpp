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
    EXPECT_EQ(heap.InUse(), kMagnitudeCurves * sizeof(CurveRows));
    store.Rows(Curve::kCrossoverBand)[10] = 123;
    store.Rows(Curve::kSumPhase)[64] = 7;

    CurveStore copy = store;
    EXPECT_EQ(heap.InUse(), kMagnitudeCurves * sizeof(CurveRows)) << "the copy drew on the heap";
    EXPECT_EQ(copy.Rows(Curve::kCrossoverBand)[10], 123);
    EXPECT_EQ(copy.Rows(Curve::kSumPhase)[64], 7);
    copy.Rows(Curve::kCrossoverBand)[10] = 456;
    copy.Rows(Curve::kSumPhase)[64] = 8;
    EXPECT_EQ(store.Rows(Curve::kCrossoverBand)[10], 123);
    EXPECT_EQ(store.Rows(Curve::kSumPhase)[64], 7);
}

TEST(CurveStore, MemoryThatRunsOutPartWayKeepsNothing) {
    for (int blocks : {0, 1, kMagnitudeCurves - 1}) {
        Heap heap(static_cast<std::size_t>(blocks) * sizeof(CurveRows));
        HeapMemory memory(heap);
        EXPECT_THROW(CurveStore store(&memory), std::bad_alloc) << blocks;
        EXPECT_EQ(heap.InUse(), 0u) << blocks;
    }
    Heap heap(kMagnitudeCurves * sizeof(CurveRows));
    HeapMemory memory(heap);
    {
        const CurveStore store(&memory);
        for (const CurveInfo& info : kCurveTable) {
            EXPECT_EQ(store.Rows(info.curve), CurveRows{}) << info.name;
        }
    }
    EXPECT_EQ(heap.InUse(), 0u) << "the blocks go back with the store";
}

}  // namespace
}  // namespace orvane
