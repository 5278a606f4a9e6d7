/*
 * Keeps each routine in a slot and resumes its innermost coroutine when the wait it registered
 * comes up. Every wait takes a new stamp and queues the pair of slot and stamp in a frame list,
 * the end-of-frame list or the timeline; a wake-up whose stamp no longer matches is ignored, so
 * stopping a routine need not search the queues. Freeing a slot raises its generation, which turns
 * old ids invalid. Resumed code can grow the slot table, so slots are looked up again after it
 * runs.
 */
#include "engine/time/routine_runner.h"

#include "engine/base/slot_pool.h"

#include <utility>

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/time/frame_clock.h"

namespace eng {

RoutineRunner::RoutineRunner(Timeline& timeline, const FrameClock& clock) : timeline_(timeline), clock_(clock) {
    timeline_.SetClient(TimelineKind::Routine, this);
}

// The timeline must still exist here: finishing a routine with a timed wait calls NoteStale, which
// may call back into IsCurrent.
RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineId RoutineRunner::Start(Routine routine) {
    const RoutineId id = Prepare(std::move(routine));
    Begin(id);
    return id;
}

// `begun` makes a second call do nothing. Without it the current stamp would pass the check in
// Resume and wake a waiting routine early.
void RoutineRunner::Begin(RoutineId id) {
    if (!IsRunning(id) || slots_[id.index].begun) return;
    slots_[id.index].begun = true;
    Resume(id.index, slots_[id.index].waitStamp);
}

// Release hands over the coroutine frame, so from here on the runner must destroy it, even when it
// has already ended. The slot's waitStamp is not reset: waiters left by an earlier routine in this
// slot must not match the new one.
RoutineId RoutineRunner::Prepare(Routine routine) {
    Routine::CoHandle h = routine.Release();
    if (!h) return {};
    if (h.done()) {
        h.destroy();
        return {};
    }
    const uint32_t index = AcquireSlot(slots_, free_);
    Slot& s = slots_[index];
    s.root = h;
    s.leaf = h;
    s.live = true;
    s.stopRequested = false;
    s.running = false;
    s.begun = false;
    ++live_;
    h.promise().slot = index;
    return {index, s.generation};
}

// Index 0 is never a routine, so a default RoutineId reads as not running. So does a routine asked
// to stop, though its frame lives until it next suspends.
bool RoutineRunner::IsRunning(RoutineId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return false;
    const Slot& s = slots_[id.index];
    return s.live && s.generation == id.generation && !s.stopRequested;
}

void RoutineRunner::Finish(uint32_t index) {
    Slot& s = slots_[index];
    Routine::CoHandle root = s.root;
    s.root = {};
    s.leaf = {};
    s.pred = nullptr;
    s.live = false;
    s.stopRequested = false;
    ++s.generation;
    ++s.waitStamp;
    --live_;
    free_.push_back(index);
    // Comes after the slot is marked dead, because NoteStale may compact at once and asks
    // IsCurrent which entries to drop.
    if (std::exchange(s.timed, false)) timeline_.NoteStale();
    // Destroying the frame runs destructors of its locals, which may start or
    // stop other routines; the slot is already free by then.
    if (root) root.destroy();
}

void RoutineRunner::Stop(RoutineId id) {
    if (!IsRunning(id)) return;
    Slot& s = slots_[id.index];
    // A frame may be destroyed only while suspended, so a running routine is just flagged and
    // Resume finishes it once control returns.
    if (s.running) {
        s.stopRequested = true;  // ends at its next co_await
    } else {
        Finish(id.index);
    }
}

void RoutineRunner::StopAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].live) Stop({i, slots_[i].generation});
    }
}

void RoutineRunner::SetLeaf(uint32_t slot, std::coroutine_handle<> leaf) {
    if (slot < slots_.size()) slots_[slot].leaf = leaf;
}

uint32_t RoutineRunner::NewWait(uint32_t slot, std::coroutine_handle<> leaf) {
    Slot& s = slots_[slot];
    s.leaf = leaf;
    s.waitFrame = clock_.FrameCount();
    s.timed = false;
    // The new stamp outdates any earlier wait of this slot, so one routine has at most one wake-up
    // that counts.
    return ++s.waitStamp;
}

void RoutineRunner::WaitNextFrame(uint32_t slot, std::coroutine_handle<> leaf) {
    const uint32_t stamp = NewWait(slot, leaf);
    slots_[slot].pred = nullptr;
    frameWaits_.push_back({slot, stamp});
}

void RoutineRunner::WaitEndOfFrame(uint32_t slot, std::coroutine_handle<> leaf) {
    const uint32_t stamp = NewWait(slot, leaf);
    endWaits_.push_back({slot, stamp});
}

void RoutineRunner::WaitTicks(uint32_t slot, std::coroutine_handle<> leaf, int64_t ticks) {
    const uint32_t stamp = NewWait(slot, leaf);
    slots_[slot].timed = true;
    // Counts from Base(), not from the frame: a routine woken by an entry due at 1,000,000 that
    // waits 500,000 ticks is due at 1,500,000, however late the frame ran.
    timeline_.Add({timeline_.Base() + ticks, timeline_.NextSeq(), slot, stamp, TimelineKind::Routine});
}

void RoutineRunner::WaitCondition(uint32_t slot, std::coroutine_handle<> leaf, std::function<bool()> pred,
                                  bool resumeWhen) {
    const uint32_t stamp = NewWait(slot, leaf);
    slots_[slot].pred = std::move(pred);
    slots_[slot].resumeWhen = resumeWhen;
    frameWaits_.push_back({slot, stamp});
}

void RoutineRunner::Resume(uint32_t index, uint32_t stamp) {
    if (index >= slots_.size()) return;
    if (!slots_[index].live || slots_[index].waitStamp != stamp) return;
    const uint32_t generation = slots_[index].generation;
    std::coroutine_handle<> leaf = slots_[index].leaf;
    slots_[index].running = true;
    leaf.resume();
    // The table may have grown while the routine ran.
    Slot& s = slots_[index];
    // The generation tells this routine from a later one that took over the same slot. Below, the
    // root decides whether the routine is over, as the leaf may be a nested one.
    if (!s.live || s.generation != generation) return;
    s.running = false;
    if (s.root.done() || s.stopRequested) Finish(index);
}

bool RoutineRunner::IsCurrent(uint32_t index, uint32_t stamp) const {
    return index < slots_.size() && slots_[index].live && slots_[index].waitStamp == stamp;
}

void RoutineRunner::OnDue(uint32_t index, uint32_t stamp, int64_t) {
    // The entry has already left the queue. Clearing the flag keeps Finish from reporting it as
    // stale.
    if (IsCurrent(index, stamp)) slots_[index].timed = false;
    Resume(index, stamp);
}

// Swapping first means waits registered by resumed routines land in `frameWaits_` and are not
// visited in this walk. A wait made earlier in frame 10 is kept by the frame check and first
// looked at in frame 11.
void RoutineRunner::RunFramePhase() {
    const int frame = clock_.FrameCount();
    // Three buffers that keep their capacity: no allocation once warmed up.
    frameWork_.swap(frameWaits_);
    for (const Waiter& w : frameWork_) {
        if (w.slot >= slots_.size()) continue;
        Slot& s = slots_[w.slot];
        if (!s.live || s.waitStamp != w.stamp) continue;
        if (s.waitFrame >= frame) {
            frameKeep_.push_back(w);  // registered this frame: from the next one on
            continue;
        }
        if (s.pred) {
            // Copy: the predicate may start routines and move the table.
            std::function<bool()> pred = s.pred;
            const bool resumeWhen = s.resumeWhen;
            bool value = resumeWhen;
            if (!Guarded("a routine's condition", [&] { value = pred(); })) {
                Stop({w.slot, slots_[w.slot].generation});  // a broken condition ends its routine
                continue;
            }
            if (value != resumeWhen) {
                frameKeep_.push_back(w);
                continue;
            }
            slots_[w.slot].pred = nullptr;
        }
        Resume(w.slot, w.stamp);
    }
    frameWork_.clear();
    // Waits kept from before come first, then those registered during the walk.
    frameKeep_.insert(frameKeep_.end(), frameWaits_.begin(), frameWaits_.end());
    frameWaits_.swap(frameKeep_);
    frameKeep_.clear();
}

// There is no frame check here: a wait made at any point before this call resumes now, while one
// made during the walk goes to the swapped list and resumes at the next call.
void RoutineRunner::RunEndOfFrame() {
    endWork_.swap(endWaits_);
    for (const Waiter& w : endWork_) Resume(w.slot, w.stamp);
    endWork_.clear();
}

}  // namespace eng
