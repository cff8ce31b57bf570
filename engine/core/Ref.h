#pragma once
// Weak references to scene objects and components.
//
// Every live object and component owns a slot in one process-wide table. A slot
// remembers a generation that grows each time the slot is freed, so a Ref to
// something destroyed reads as absent instead of dangling, and freed slots are
// reused (no growth or fragmentation when spawning and destroying in a loop).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <type_traits>
#include <vector>

namespace orv {

class Tracked;

class SlotTable {
public:
    struct Slot {
        Tracked* ptr = nullptr;
        uint32_t generation = 1;
    };

    static SlotTable& instance();

    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never matches a live slot
    };

    Handle acquire(Tracked* ptr);
    void release(Handle h);
    Tracked* resolve(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.ptr : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    std::deque<Slot> slots_;  // deque: stable slot addresses as the table grows
    std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at: holds its slot for its whole life.
class Tracked {
public:
    Tracked() : slot_(SlotTable::instance().acquire(this)) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { SlotTable::instance().release(slot_); }
    SlotTable::Handle slotHandle() const { return slot_; }

private:
    SlotTable::Handle slot_;
};

// A weak, copyable reference. T is SceneObject or a Component type.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit from a live pointer is the common case
        if (p) handle_ = p->slotHandle();
    }
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.handle()) {
        static_assert(std::is_base_of_v<T, U>, "Ref upcast only");
    }

    T* get() const { return static_cast<T*>(SlotTable::instance().resolve(handle_)); }
    // The referenced thing as a U when it is one (dynamic check).
    template <class U>
    U* as() const { return dynamic_cast<U*>(get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const {
        return handle_.index == o.handle_.index && handle_.generation == o.handle_.generation;
    }
    bool operator==(const T* p) const { return get() == p; }
    SlotTable::Handle handle() const { return handle_; }
    static Ref fromHandle(SlotTable::Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

private:
    SlotTable::Handle handle_{};
};

}  // namespace orv
