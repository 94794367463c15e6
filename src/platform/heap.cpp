#include "platform/heap.h"

#include <new>

namespace orvane {

void* Heap::Obtain(std::size_t bytes) {
    if (bytes > limit_ - inUse_) return nullptr;
    void* block = ::operator new(bytes, std::nothrow);
    if (block != nullptr) inUse_ += bytes;
    return block;
}

void Heap::Release(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    ::operator delete(block);
    inUse_ -= bytes;
}

}  // namespace orvane
