/*
 * Keeps tweens in slots reached by index and generation. A new tween waits in the fresh list, then
 * joins the running list, where it plays until it ends. Timeline events reach OnDue, which plays
 * one tween to its due time and queues its next event; Update then brings the running tweens up to
 * now. Both go through Advance, which runs callbacks under Guarded. Callbacks may add or kill
 * tweens, so ending one only changes its state, and Compact frees the cores after the walk.
 */
#include "engine/tween/tween_manager.h"

#include "engine/base/slot_pool.h"

#include <algorithm>

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween.h"

namespace eng {

TweenManager::TweenManager(Timeline& timeline, const FrameClock& clock) : timeline_(timeline), clock_(clock) {
    timeline_.SetClient(TimelineKind::Tween, this);
}

TweenManager::~TweenManager() {
    // The timeline must outlive the manager, since it is still called here to drop the pointer.
    timeline_.SetClient(TimelineKind::Tween, nullptr);
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    const uint32_t index = AcquireSlot(slots_, free_);
    core->startTime = timeline_.Base();
    core->seq = timeline_.NextSeq();
    slots_[index].core = std::move(core);
    // Nothing is queued until MergeNew, so a tween nested straight after creation leaves no entry
    // on the timeline.
    fresh_.push_back(index);
    return Tween(this, index, slots_[index].generation);
}

// A killed or finished tween still resolves until Compact frees it, so callers check its state as
// well.
TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot == 0 || slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    return slots_[slot].core.get();
}

std::unique_ptr<TweenCore> TweenManager::TakeForNesting(uint32_t slot, uint32_t generation) {
    TweenCore* core = Resolve(slot, generation);
    if (!core || core->state != TweenCore::State::Live) {
        LogWarning("tween: only a live tween can go into a sequence");
        return nullptr;
    }
    if (core->captured || core->lastRaw >= 0) {
        LogWarning("tween: a tween that has started cannot go into a sequence");
        return nullptr;
    }
    std::unique_ptr<TweenCore> owned = std::move(slots_[slot].core);
    ++slots_[slot].generation;
    // A merged tween's emptied slot is freed by Compact (no O(n) erase of the
    // running list here); a fresh one is usually the newest: look from the back.
    needsCompact_ = needsCompact_ || owned->merged;
    // If a merged slot were freed here, a new tween could reuse it while running_ still lists it,
    // and it would be played twice. A fresh slot leaves fresh_ before it goes to free_ for the
    // same reason. For fresh_ {4, 7, 9} and slot 7, std::next(it).base() is the forward iterator
    // to the 7.
    if (!owned->merged) {
        auto it = std::find(fresh_.rbegin(), fresh_.rend(), slot);
        if (it != fresh_.rend()) fresh_.erase(std::next(it).base());
        free_.push_back(slot);
    }
    owned->merged = false;
    owned->nextEvent = kNever;
    return owned;
}

void TweenManager::Reschedule(uint32_t slot, uint32_t generation) {
    TweenCore* core = Resolve(slot, generation);
    if (core && core->merged && core->state == TweenCore::State::Live) Schedule(slot, false);
}

void TweenManager::Schedule(uint32_t slot, bool requeue) {
    TweenCore* c = slots_[slot].core.get();
    // The new stamp makes an entry queued earlier fail IsCurrent, even when no further event
    // follows.
    c->eventStamp = ++stampCounter_;
    // Outside its own event the tween's previous entry is still queued.
    const bool replaced = !requeue && c->nextEvent != kNever;
    const int64_t raw = c->NextEventRaw(c->lastRaw);
    if (raw == kNever) {
        c->nextEvent = kNever;
    } else {
        // Raw times count from the tween's start: startTime 1000 and raw 250 give an event due at
        // 1250.
        c->nextEvent = c->startTime + raw;
        const TimelineEntry e{c->nextEvent, c->seq, slot, c->eventStamp, TimelineKind::Tween};
        if (requeue)
            timeline_.Requeue(e);
        else
            timeline_.Add(e);
    }
    if (replaced) timeline_.NoteStale();
}

// Stamps come from one counter shared by the slots, so an entry left by an earlier tween does not
// match a new tween in the same slot.
bool TweenManager::IsCurrent(uint32_t index, uint32_t stamp) const {
    if (index >= slots_.size()) return false;
    const TweenCore* c = slots_[index].core.get();
    return c && c->eventStamp == stamp && c->state == TweenCore::State::Live;
}

void TweenManager::MergeNew() {
    // Merging schedules, and scheduling never creates tweens: fresh_ is stable here.
    for (uint32_t slot : fresh_) {
        TweenCore* c = slots_[slot].core.get();
        if (!c) continue;
        // A tween killed while fresh joins running_ too, without an event, because Compact reaches
        // slots only through that list.
        c->merged = true;
        running_.push_back(slot);
        if (c->state == TweenCore::State::Live) Schedule(slot, false);
    }
    fresh_.clear();
}

void TweenManager::Advance(uint32_t slot, int64_t time) {
    TweenCore* c = slots_[slot].core.get();
    if (c->state != TweenCore::State::Live) return;
    if (!c->TargetsAlive()) {
        c->state = TweenCore::State::Killed;  // its target is gone: no callbacks
        needsCompact_ = true;
        return;
    }
    // While busy is above zero, Compact keeps the core and Kill puts off the completion. Growth of
    // slots_ in a callback moves only the owning pointer, so c stays valid.
    ++c->busy;
    const bool ok = Guarded("a tween", [&] { c->Seek(time - c->startTime, true); });
    --c->busy;
    if (!ok && c->state == TweenCore::State::Live) {
        c->state = TweenCore::State::Killed;  // a throwing tween stops where it is
        needsCompact_ = true;
        return;
    }
    if (c->state == TweenCore::State::Killed) {
        // Kill with complete was called inside the tween's own callback; the jump to the end can
        // run now that Seek has returned.
        if (c->pendingComplete) CompleteKilled(c);
        return;
    }
    // A negative loop count keeps the tween Live even with completed set. Done is set before
    // OnKill runs, so a Kill from that callback finds nothing Live and returns.
    if (c->completed && c->EffectiveLoops() >= 0) {
        c->state = TweenCore::State::Done;
        needsCompact_ = true;
        if (c->onKill) Guarded("OnKill", c->onKill);
    }
}

void TweenManager::OnDue(uint32_t index, uint32_t stamp, int64_t due) {
    if (index >= slots_.size()) return;
    TweenCore* c = slots_[index].core.get();
    if (!c || c->eventStamp != stamp || c->state != TweenCore::State::Live) return;
    Advance(index, due);
    // The slot table may have grown in the callbacks.
    c = slots_[index].core.get();
    // A callback that rescheduled the tween changed its stamp and queued a new entry, so another
    // one here would be a duplicate. Requeue is true because the entry that fired is no longer
    // waiting.
    if (c && c->eventStamp == stamp && c->state == TweenCore::State::Live) Schedule(index, true);
}

void TweenManager::Update() {
    MergeNew();
    const int64_t now = clock_.Now();
    // Tweens made during this walk wait in fresh_ for the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = running_[i];
        TweenCore* c = slots_[slot].core.get();
        if (!c || c->state != TweenCore::State::Live) continue;
        // Never step over an event that has not fired: stop one tick short of it.
        int64_t t = now;
        // With now at 500 and an event at 480, the tween is played to 479 here and the event is
        // left to the timeline.
        if (c->nextEvent != kNever && c->nextEvent <= now) t = c->nextEvent - 1;
        // A tween that OnDue has already played to this tick has nothing left to do.
        if (t - c->startTime <= c->lastRaw) continue;
        // Kept so that the check after Advance can tell whether a callback has already rescheduled
        // the tween.
        const uint32_t stamp = c->eventStamp;
        Advance(slot, t);
        c = slots_[slot].core.get();
        // A tween whose events were not where it said gets a fresh schedule.
        if (c && c->state == TweenCore::State::Live && c->eventStamp == stamp && c->nextEvent != kNever &&
            c->startTime + c->lastRaw >= c->nextEvent) {
            Schedule(slot, false);
        }
    }
    if (needsCompact_) Compact();
}

// Filters running_ in place: kept never passes the read position, so the survivors stay in
// creation order. The flag is cleared first because a busy core sets it again.
void TweenManager::Compact() {
    needsCompact_ = false;
    size_t kept = 0;
    for (uint32_t slot : running_) {
        Slot& s = slots_[slot];
        if (s.core && s.core->state == TweenCore::State::Live) {
            running_[kept++] = slot;
            continue;
        }
        if (s.core && s.core->busy > 0) {  // still unwinding a callback: free next time
            running_[kept++] = slot;
            needsCompact_ = true;
            continue;
        }
        if (s.core) {
            s.core.reset();
            ++s.generation;
        }  // else: moved into a sequence, generation already bumped
        free_.push_back(slot);
    }
    running_.resize(kept);
}

// Each step has its own Guarded, so a throw in the jump does not stop OnComplete or OnKill. With a
// dead target none of them run.
void TweenManager::CompleteKilled(TweenCore* c) {
    c->pendingComplete = false;
    if (!c->TargetsAlive()) return;
    // Read before the jump, so a tween that had already completed does not report it twice.
    const bool alreadyCompleted = c->completed;
    c->completing = true;
    Guarded("a tween", [c] { c->JumpToEnd(); });
    c->completing = false;
    if (!alreadyCompleted) Guarded("OnComplete", [c] { c->FireComplete(); });
    if (c->onKill) Guarded("OnKill", c->onKill);
}

void TweenManager::Kill(TweenCore* c, bool complete) {
    if (!c || c->state != TweenCore::State::Live) return;
    // Set before any callback can run, so a nested Kill on the same tween returns at once.
    c->state = TweenCore::State::Killed;
    needsCompact_ = true;
    if (c->nextEvent != kNever) timeline_.NoteStale();
    if (!complete) return;
    if (c->busy > 0) {
        c->pendingComplete = true;  // finishes once its own callback returns
        return;
    }
    CompleteKilled(c);
}

// f must not add tweens, since growth of fresh_ would invalidate this loop. The kill methods
// therefore collect pointers first and kill afterwards; Kill itself frees no core.
template <class F>
void TweenManager::ForEachLive(F&& f) const {
    for (const std::vector<uint32_t>* list : {&running_, &fresh_}) {
        for (uint32_t slot : *list) {
            TweenCore* c = slots_[slot].core.get();
            if (c && c->state == TweenCore::State::Live) f(c);
        }
    }
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    std::vector<TweenCore*> hit;
    ForEachLive([&](TweenCore* c) {
        if (c->RefersTo(target)) hit.push_back(c);
    });
    for (TweenCore* c : hit) Kill(c, complete);
    // Counts the tweens matched at the start, including one that an earlier match's callback
    // killed first.
    return static_cast<int>(hit.size());
}

int TweenManager::KillId(std::string_view id, bool complete) {
    std::vector<TweenCore*> hit;
    ForEachLive([&](TweenCore* c) {
        // Tweens without an id are skipped, so an empty id matches none.
        if (!c->id.empty() && c->id == id) hit.push_back(c);
    });
    for (TweenCore* c : hit) Kill(c, complete);
    return static_cast<int>(hit.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<TweenCore*> hit;
    // Tweens added by completion callbacks during the kills are not in hit and live on.
    ForEachLive([&](TweenCore* c) { hit.push_back(c); });
    for (TweenCore* c : hit) Kill(c, complete);
    return static_cast<int>(hit.size());
}

void TweenManager::DropDeadTargets() {
    ForEachLive([this](TweenCore* c) {
        if (!c->TargetsAlive()) {
            c->state = TweenCore::State::Killed;
            needsCompact_ = true;
        }
    });
}

size_t TweenManager::LiveCount() const {
    size_t n = 0;
    ForEachLive([&](TweenCore*) { ++n; });
    return n;
}

size_t TweenManager::FiniteCount() const {
    size_t n = 0;
    ForEachLive([&](TweenCore* c) {
        if (c->EffectiveLoops() >= 0) ++n;
    });
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    bool found = false;
    ForEachLive([&](TweenCore* c) {
        // ForEachLive cannot stop early; found only spares further RefersTo calls.
        if (!found && c->RefersTo(target)) found = true;
    });
    return found;
}

}  // namespace eng
