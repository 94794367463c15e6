#include "model/curve_store.h"

#include <new>

namespace orvane {

CurveStore::CurveStore(std::pmr::memory_resource* memory) : memory_(memory) {
    try {
        for (CurveRows*& block : blocks_) {
            block = new (memory_->allocate(sizeof(CurveRows), alignof(CurveRows))) CurveRows{};
        }
    } catch (...) {
        Release();
        throw;
    }
}

CurveStore::CurveStore(const CurveStore& other) : CurveStore() { *this = other; }

CurveStore& CurveStore::operator=(const CurveStore& other) {
    for (const CurveInfo& info : kCurveTable) Rows(info.curve) = other.Rows(info.curve);
    return *this;
}

CurveStore::~CurveStore() { Release(); }

void CurveStore::Release() {
    for (CurveRows*& block : blocks_) {
        if (block == nullptr) continue;
        block->~CurveRows();
        memory_->deallocate(block, sizeof(CurveRows), alignof(CurveRows));
        block = nullptr;
    }
}

}  // namespace orvane
