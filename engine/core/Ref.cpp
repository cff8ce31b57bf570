#include "engine/core/Ref.h"

namespace orv {

SlotTable& SlotTable::instance() {
    // Never destroyed: objects released during static teardown still find it.
    static SlotTable* table = new SlotTable;
    return *table;
}

SlotTable::Handle SlotTable::acquire(Tracked* ptr) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].ptr = ptr;
    return {index, slots_[index].generation};
}

void SlotTable::release(Handle h) {
    if (resolve(h) == nullptr) return;
    Slot& s = slots_[h.index];
    s.ptr = nullptr;
    if (++s.generation == 0) s.generation = 1;  // skip 0, the "no slot" generation
    free_.push_back(h.index);
}

}  // namespace orv
