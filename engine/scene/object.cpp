#include "engine/scene/object.h"

namespace eng {

Object::Object() {
    if (entries_.empty()) entries_.emplace_back();  // slot 0: the null handle
    if (freeSlots_.empty()) {
        slot_ = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& e = entries_[slot_];
    e.object = this;
    generation_ = e.generation;
    ++live_;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    Entry& e = entries_[slot_];
    e.object = nullptr;
    if (++e.generation == 0) e.generation = 1;
    freeSlots_.push_back(slot_);
    --live_;
}

}  // namespace eng
