#pragma once

#include <cstddef>
#include <limits>
#include <memory_resource>

namespace orvane {

// The block store behind the program's long-lived allocations (the curve
// arrays). It can be given a limit so that running out of space can be
// exercised; Obtain returns nullptr when the limit would be passed.
class Heap {
public:
    explicit Heap(std::size_t limitBytes = std::numeric_limits<std::size_t>::max())
        : limit_(limitBytes) {}
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    void* Obtain(std::size_t bytes);
    void Release(void* block, std::size_t bytes);
    std::size_t InUse() const { return inUse_; }

private:
    std::size_t limit_;
    std::size_t inUse_ = 0;
};

// A heap as memory for stores that take a std::pmr::memory_resource: a block
// the heap cannot give is std::bad_alloc.
class HeapMemory final : public std::pmr::memory_resource {
public:
    explicit HeapMemory(Heap& heap) : heap_(heap) {}

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    Heap& heap_;
};

}  // namespace orvane
