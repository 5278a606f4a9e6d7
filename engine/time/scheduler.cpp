/*
 * Holds named calls in reusable slots and puts one timeline entry in the queue for each. The
 * entry's stamp is the slot's generation, so freeing a slot invalidates both the CallId and the
 * queued entry. When an entry falls due, a one-shot call gives up its slot before it runs, while a
 * repeating one runs and then queues itself again.
 */
#include "engine/time/scheduler.h"

#include "engine/base/slot_pool.h"

#include <utility>

#include "engine/base/guarded.h"

namespace eng {

Scheduler::Scheduler(Timeline& timeline) : timeline_(timeline) {
    timeline_.SetClient(TimelineKind::Call, this);
}

// `repeating` alone decides whether the call repeats; the period only chooses how it is queued
// again. A negative delay counts as 0.
CallId Scheduler::Schedule(std::string name, int64_t delayTicks, int64_t periodTicks, bool repeating,
                           std::function<void()> fn) {
    const uint32_t index = AcquireSlot(slots_, free_);
    Slot& s = slots_[index];
    s.name = std::move(name);
    s.fn = std::move(fn);
    s.period = periodTicks;
    s.repeating = repeating;
    s.seq = timeline_.NextSeq();
    s.live = true;
    (repeating ? repeating_ : oneShots_) += 1;
    timeline_.Add(
        {timeline_.Base() + (delayTicks > 0 ? delayTicks : 0), s.seq, index, s.generation, TimelineKind::Call});
    return {index, s.generation};
}

const Scheduler::Slot* Scheduler::Find(CallId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return (s.live && s.generation == id.generation) ? &s : nullptr;
}

bool Scheduler::IsPending(CallId id) const {
    return Find(id) != nullptr;
}

// The view points into the slot's own string, so use it before the next Schedule or Cancel.
std::string_view Scheduler::NameOf(CallId id) const {
    const Slot* s = Find(id);
    return s ? std::string_view(s->name) : std::string_view();
}

void Scheduler::Free(uint32_t index) {
    Slot& s = slots_[index];
    (s.repeating ? repeating_ : oneShots_) -= 1;
    s.live = false;
    s.fn = nullptr;
    s.name.clear();
    ++s.generation;
    free_.push_back(index);
}

bool Scheduler::IsCurrent(uint32_t index, uint32_t stamp) const {
    return index < slots_.size() && slots_[index].live && slots_[index].generation == stamp;
}

void Scheduler::Cancel(CallId id) {
    if (!Find(id)) return;
    Free(id.index);
    // A repeating call that cancels itself has no entry in the queue at that moment, so there is
    // nothing to note as stale.
    if (id.index != firing_) timeline_.NoteStale();
}

void Scheduler::CancelAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (!slots_[i].live) continue;
        Free(i);
        if (i != firing_) timeline_.NoteStale();
    }
}

void Scheduler::OnDue(uint32_t index, uint32_t stamp, int64_t due) {
    if (index >= slots_.size()) return;
    if (!slots_[index].live || slots_[index].generation != stamp) return;
    if (!slots_[index].repeating) {
        // Free first: the call may schedule a new call of the same name.
        std::function<void()> fn = std::move(slots_[index].fn);
        Free(index);
        if (fn) Guarded("a named call", fn);
        return;
    }
    // The slot may move while the call runs (new calls grow the table), so
    // hold the function locally and look the slot up again afterwards.
    std::function<void()> fn = std::move(slots_[index].fn);
    // The previous value is restored afterwards, so a repeating call fired from within another
    // leaves the outer one marked.
    const uint32_t outer = std::exchange(firing_, index);
    if (fn) Guarded("a repeating call", fn);  // a throwing call still repeats
    firing_ = outer;
    Slot& s = slots_[index];
    if (!s.live || s.generation != stamp) return;  // cancelled from inside
    s.fn = std::move(fn);
    if (s.period > 0) {
        // Steps from the due time, not from now, so no drift builds up. Due at 100 with period 40
        // and the clock at 200, it fires for 100, 140 and 180 in one walk, then waits for 220.
        timeline_.Requeue({due + s.period, s.seq, index, stamp, TimelineKind::Call});
    } else {
        // Add holds the entry back until the next walk. With Requeue its unchanged due time would
        // keep it on top and the walk would go on firing it.
        timeline_.Add({due, s.seq, index, stamp, TimelineKind::Call});
    }
}

}  // namespace eng
