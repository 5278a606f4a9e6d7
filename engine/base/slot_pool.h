#pragma once
// Slot reuse for the engine's tables of calls, routines and tweens: a vector
// of slots plus a list of the free ones.
#include <cstdint>
#include <vector>

namespace eng {

// The index of a free slot, reusing a freed one before growing the table.
template <class Slot>
uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
    if (freeSlots.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    const uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    return index;
}

}  // namespace eng
