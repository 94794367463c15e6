#pragma once

#include <cstddef>
#include <limits>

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

}  // namespace orvane
