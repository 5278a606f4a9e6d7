/*
 * Gives every Object a slot in one shared table so that a slot and generation pair can be checked
 * before use. Construction claims a slot, and destruction clears it and raises its generation, so
 * Resolve returns null for an old pair even after the slot is reused.
 */
#include "engine/scene/object.h"

#include <vector>

namespace eng {
namespace {

struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Entry> entries{Entry{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    if (r.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(r.entries.size());
        r.entries.push_back(Entry{});
    } else {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    Entry& e = r.entries[slot_];
    e.object = this;
    generation_ = e.generation;
    ++r.live;
}

// A copy registers under its own slot, so pairs taken from the source never resolve to the copy.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    Registry& r = TheRegistry();
    Entry& e = r.entries[slot_];
    e.object = nullptr;
    ++e.generation;
    // When the counter wraps around, 0 is skipped, so no live object has generation 0.
    if (e.generation == 0) e.generation = 1;
    r.freeSlots.push_back(slot_);
    --r.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0) return nullptr;
    const Registry& r = TheRegistry();
    if (slot >= r.entries.size()) return nullptr;
    const Entry& e = r.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace eng
