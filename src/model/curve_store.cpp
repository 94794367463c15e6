#include "model/curve_store.h"

#include <new>

namespace orvane {

CurveStore::CurveStore(std::pmr::memory_resource* memory) : memory_(memory) {
    try {
        for (CurveRows*& slot : slots_) {
            slot = new (memory_->allocate(sizeof(CurveRows), alignof(CurveRows))) CurveRows{};
        }
    } catch (...) {
        Release();
        throw;
    }
}

CurveStore::CurveStore(const CurveStore& other) : CurveStore() { *this = other; }

CurveStore& CurveStore::operator=(const CurveStore& other) {
    for (int k = 0; k < kCurveSlots; ++k) Slot(k) = other.Slot(k);
    phaseRows_ = other.phaseRows_;
    return *this;
}

CurveStore::~CurveStore() { Release(); }

void CurveStore::Release() {
    for (CurveRows*& slot : slots_) {
        if (slot == nullptr) continue;
        slot->~CurveRows();
        memory_->deallocate(slot, sizeof(CurveRows), alignof(CurveRows));
        slot = nullptr;
    }
}

}  // namespace orvane
