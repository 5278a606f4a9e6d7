#pragma once
// Identity and weak references for nodes and components.
//
// Every `Object` owns a slot in a process-wide registry. A `Handle<T>` names
// the slot and its generation, so it reads as null once the object is freed
// (nodes and components are freed at the end of the frame in which they were
// destroyed). Keep handles, never raw pointers, across frames.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object {
public:
    Object();
    Object(const Object&);  // a copy gets a fresh identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t ObjectSlot() const { return slot_; }
    uint32_t ObjectGeneration() const { return generation_; }

    // The live object in `slot` with `generation`, or nullptr.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    // Number of live objects (nodes plus components), for leak checks in tests.
    static size_t LiveCount() { return live_; }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised, so it outlives every object made during or after
    // static initialisation. Slot 0 is never handed out (the null handle).
    static inline std::vector<Entry> entries_;
    static inline std::vector<uint32_t> freeSlots_;
    static inline size_t live_ = 0;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            slot_ = object->ObjectSlot();
            generation_ = object->ObjectGeneration();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : slot_(other.slot_), generation_(other.generation_) {
        static_assert(std::is_base_of_v<T, U>, "handles convert only towards a base class");
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }
    // True once set to an object, even if that object has since been freed.
    bool WasSet() const { return slot_ != 0; }
    void Reset() {
        slot_ = 0;
        generation_ = 0;
    }

private:
    template <class U>
    friend class Handle;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
