#include "platform/heap.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Heap, RefusesBlocksBeyondItsLimitAndCountsWhatIsInUse) {
    Heap heap(100);
    void* a = heap.Obtain(60);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap.Obtain(41), nullptr);
    void* b = heap.Obtain(40);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(heap.InUse(), 100u);
    heap.Release(a, 60);
    heap.Release(b, 40);
    EXPECT_EQ(heap.InUse(), 0u);
}

}  // namespace
}  // namespace orvane
