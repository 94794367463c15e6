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

void* HeapMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    // The heap's blocks come from plain operator new, aligned for any
    // ordinary type and no more.
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) throw std::bad_alloc();
    void* block = heap_.Obtain(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void HeapMemory::do_deallocate(void* block, std::size_t bytes, std::size_t /*alignment*/) {
    heap_.Release(block, bytes);
}

}  // namespace orvane
