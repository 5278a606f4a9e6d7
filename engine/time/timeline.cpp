/*
 * Fires due entries from a heap ordered by due time, then by seq. New entries wait in a separate
 * list that is merged when a walk starts, while requeued ones enter the heap directly and can fire
 * in the same walk. Clients decide through IsCurrent whether an entry still counts.
 */
#include "engine/time/timeline.h"

#include <algorithm>

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/time/frame_clock.h"

namespace eng {
namespace {

// std heap functions build a max-heap; "greater" puts the earliest entry on top.
bool Later(const TimelineEntry& a, const TimelineEntry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

// Bounds a walk in which entries keep requeuing themselves at due times already past.
constexpr int kMaxEntriesPerWalk = 1'000'000;

}  // namespace

int64_t Timeline::Base() const {
    return walking_ ? base_ : clock_.Now();
}

void Timeline::Requeue(const TimelineEntry& e) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

bool Timeline::Current(const TimelineEntry& e) const {
    const TimelineClient* client = clients_[static_cast<int>(e.kind)];
    return client && client->IsCurrent(e.index, e.stamp);
}

void Timeline::NoteStale() {
    ++stale_;
    // With 10 entries queued, the fifth stale one changes nothing and the sixth (12 > 10) triggers
    // the compaction.
    if (stale_ * 2 > QueuedCount()) Compact();
}

void Timeline::Compact() {
    // Safe during a walk: the walk takes entries from the top one at a time.
    auto stale = [this](const TimelineEntry& e) { return !Current(e); };
    std::erase_if(heap_, stale);
    std::make_heap(heap_.begin(), heap_.end(), Later);
    std::erase_if(pending_, stale);
    stale_ = 0;
}

void Timeline::MergePending() {
    for (const TimelineEntry& e : pending_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    pending_.clear();
}

void Timeline::Run(int64_t now) {
    MergePending();
    walking_ = true;
    int fired = 0;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Copied and removed before the callback, which may push to the heap and move its storage.
        const TimelineEntry e = heap_.back();
        heap_.pop_back();
        if (!Current(e)) {
            // Compaction resets the estimate, so it may already be 0 here; the check stops it
            // wrapping around.
            if (stale_ > 0) --stale_;
            continue;
        }
        base_ = e.due;
        if (TimelineClient* client = clients_[static_cast<int>(e.kind)]) {
            Guarded("a timed callback", [&] { client->OnDue(e.index, e.stamp, e.due); });
        }
        if (++fired >= kMaxEntriesPerWalk) {
            LogError("timeline: more than a million timed events in one frame; the rest waits for the next frame");
            break;
        }
    }
    walking_ = false;
}

}  // namespace eng
