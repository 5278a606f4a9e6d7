/*
 * Plays tweens and callbacks on one tick timeline as a single tween. The building calls collect
 * items until Lock sorts them and gathers the positions at which something fires. Seek turns a raw
 * time into a loop and an eased position, PlayTo walks the loops in between, and Move plays the
 * items crossed. NextEventRaw and ForwardEvents go the other way, from event positions back to raw
 * times. lastIteration_ and lastPosition_ remember where playback stands, and every step checks
 * Stopped(), because a callback may kill the tween.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {

void SequenceCore::Place(int64_t at, std::unique_ptr<TweenCore> child) {
    if (locked_) {
        LogWarning("tween: a sequence cannot change once it has started");
        return;
    }
    if (!child) return;
    child->Lock();
    // An endless child would have kNever as its length and swallow the timeline, so it is cut to
    // one loop before TotalRaw() is read.
    if (child->loops < 0) {
        LogWarning("tween: a tween without end cannot go into a sequence; it plays once");
        child->loops = 1;
    }
    child->SetRoot(root);
    Item item;
    item.at = at < 0 ? 0 : at;
    // The length includes the child's delay and loops. Appending a child of 40 ticks to a timeline
    // of 100 gives at 100 and duration 140, and a following Join starts at 100 too.
    item.length = child->TotalRaw();
    item.tween = std::move(child);
    lastStart_ = item.at;
    duration = std::max(duration, item.at + item.length);
    items_.push_back(std::move(item));
}

void SequenceCore::Append(std::unique_ptr<TweenCore> child) {
    Place(duration, std::move(child));
}
void SequenceCore::Join(std::unique_ptr<TweenCore> child) {
    Place(lastStart_, std::move(child));
}
void SequenceCore::Insert(int64_t at, std::unique_ptr<TweenCore> child) {
    Place(at, std::move(child));
}

void SequenceCore::AppendInterval(int64_t ticks) {
    if (locked_) {
        LogWarning("tween: a sequence cannot change once it has started");
        return;
    }
    // lastStart_ stays as it is, so a Join after an interval still lines up with the last tween
    // placed.
    if (ticks > 0) duration += ticks;
}

void SequenceCore::AppendCallback(std::function<void()> fn) {
    InsertCallback(duration, std::move(fn));
}

void SequenceCore::InsertCallback(int64_t at, std::function<void()> fn) {
    if (locked_) {
        LogWarning("tween: a sequence cannot change once it has started");
        return;
    }
    Item item;
    item.at = at < 0 ? 0 : at;
    item.callback = std::move(fn);
    duration = std::max(duration, item.at);
    items_.push_back(std::move(item));
}

void SequenceCore::SetRoot(TweenCore* r) {
    root = r;
    for (Item& it : items_) {
        if (it.tween) it.tween->SetRoot(r);
    }
}

// The entry points that play or list events call this first, so the item order and event points
// are ready, and later building calls are refused. Repeated calls return at once.
void SequenceCore::Lock() {
    if (locked_) return;
    locked_ = true;
    // Time order; items at the same time keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    for (Item& it : items_) {
        if (it.callback) {
            // A callback of the sequence itself fires in both directions, while children give
            // forward points only, because Move sets them quietly on the way back.
            forwardPoints_.push_back(it.at);
            backwardPoints_.push_back(it.at);
        } else {
            it.tween->ForwardEvents(it.at, forwardPoints_);
        }
    }
    for (auto* v : {&forwardPoints_, &backwardPoints_}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Item& it : items_) {
        if (it.tween && !it.tween->TargetsAlive()) return false;
    }
    return true;
}

bool SequenceCore::RefersTo(const Object* object) const {
    if (TweenCore::RefersTo(object)) return true;
    for (const Item& it : items_) {
        if (it.tween && it.tween->RefersTo(object)) return true;
    }
    return false;
}

// Needs a positive duration unless the ease is linear. Overshoot is cut off: with a duration of
// 200, an eased value of 1.1 gives 220 and is clamped to 200.
int64_t SequenceCore::EasedPosition(int64_t tau) const {
    if (ease == Ease::Linear) return tau;
    const double t = static_cast<double>(tau) / static_cast<double>(duration);
    const auto p = static_cast<int64_t>(std::llround(EaseValue(ease, t, overshoot) * static_cast<double>(duration)));
    return std::clamp<int64_t>(p, 0, duration);
}

// A backward loop mirrors time before easing, so it retraces the forward curve: with a duration of
// 100, tau 30 lands where tau 70 did on the way out.
int64_t SequenceCore::PositionAt(int64_t iteration, int64_t tau) const {
    return Forward(iteration) ? EasedPosition(tau) : EasedPosition(duration - tau);
}

int64_t SequenceCore::FirstEventIn(int64_t iteration, int64_t after) const {
    if (Forward(iteration)) {
        // A forward loop starts before 0 (so callbacks at 0 fire), except a yoyo
        // loop coming back from 0, where they fired on arrival.
        const int64_t startPos = (loopType == LoopType::Restart || iteration == 0) ? -1 : 0;
        for (int64_t point : forwardPoints_) {
            if (point <= startPos) continue;
            // The first tau whose position reaches the point (positions rise with tau).
            int64_t lo = 0, hi = duration;
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (EasedPosition(mid) >= point)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            // Strictly later than `after`, so a caller that passes in the last result always
            // advances, and points that share one tau count as one event.
            if (lo > after) return lo;
        }
        return -1;
    }
    for (auto it = backwardPoints_.rbegin(); it != backwardPoints_.rend(); ++it) {
        const int64_t point = *it;
        // A callback at the very end fired when the forward loop arrived there, so the way back
        // skips it, as Move does. With linear ease and duration 100, a point at 30 is met at tau
        // 70.
        if (point >= duration) continue;
        int64_t lo = 0, hi = duration;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (EasedPosition(duration - mid) <= point)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (lo > after) return lo;
    }
    return -1;
}

// Example with delay 10, two restart loops of 100 and a callback at 40: from raw 60, loop 0 has
// nothing left and loop 1 gives 10 + 100 + 40 = 150. From 150 the answer is the end, 210, and from
// there kNever.
int64_t SequenceCore::NextEventRaw(int64_t raw) {
    Lock();
    const int l = EffectiveLoops();
    if (duration <= 0) return raw < delay ? delay : kNever;
    const int64_t total = l < 0 ? kNever : static_cast<int64_t>(l) * duration;
    const int64_t e = raw - delay;
    int64_t k = 0, after = -1;
    if (e >= 0) {
        if (total != kNever && e >= total) return kNever;
        k = e / duration;
        after = e % duration;
    }
    // With any callback in a loop, one of the next three loops holds an event.
    for (int64_t i = k; i < k + 3 && (l < 0 || i < l); ++i) {
        const int64_t tau = FirstEventIn(i, i == k ? after : -1);
        if (tau >= 0) return delay + i * duration + tau;
    }
    return total == kNever ? kNever : delay + total;
}

// With offset 50, delay 10, two restart loops of 100 and a callback at 40, this adds 100 and 200,
// plus 260 if there is an onComplete.
void SequenceCore::ForwardEvents(int64_t offset, std::vector<int64_t>& out) {
    Lock();
    const int l = EffectiveLoops();  // children never loop without end
    if (duration <= 0) {
        if (!forwardPoints_.empty() || onComplete) out.push_back(offset + delay);
        return;
    }
    for (int64_t i = 0; i < l; ++i) {
        int64_t after = -1;
        for (;;) {
            const int64_t tau = FirstEventIn(i, after);
            if (tau < 0) break;
            out.push_back(offset + delay + i * duration + tau);
            after = tau;
        }
    }
    if (onComplete) out.push_back(offset + delay + static_cast<int64_t>(l) * duration);
}

void SequenceCore::Rewind() {
    // Last to first, so that where two children write the same value, the earlier one has the
    // final word and its start value remains. Children that never started have no start value to
    // restore and are skipped.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->captured) it->tween->Seek(-1, false);
    }
    // -1 rather than 0, so that callbacks at position 0 count as passed again in the next loop.
    lastPosition_ = -1;
}

void SequenceCore::ResetPlayback() {
    Rewind();
    lastIteration_ = -1;
    completed = false;
}

// A callback fires when the move arrives at it, not when it leaves: one at 40 fires on 0 to 40 but
// not on 40 to 60, and going back on 60 to 40 but not on 40 to 0.
void SequenceCore::Move(int64_t from, int64_t to, bool fire) {
    if (to > from) {
        for (Item& it : items_) {
            if (it.at > to) break;
            if (it.callback) {
                if (fire && from < it.at) {
                    it.callback();
                    if (Stopped()) return;
                }
                continue;
            }
            if (from >= it.at + it.length) continue;  // finished before this move
            // The time may lie beyond the child's length; the child then settles on its own end.
            it.tween->Seek(to - it.at, fire);
            if (Stopped()) return;
        }
    } else if (to < from) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->at > from) continue;
            if (it->callback) {
                if (fire && to <= it->at && it->at < from) {
                    it->callback();
                    if (Stopped()) return;
                }
                continue;
            }
            if (to >= it->at + it->length) continue;  // still past its end
            // A negative time here puts a child that the move has left behind back to its start
            // values.
            it->tween->Seek(to - it->at, false);
            if (Stopped()) return;
        }
    }
    lastPosition_ = to;
}

// Loops skipped by a long step are each played to their end, so their callbacks still run. Restart
// loops rewind in between; yoyo loops go on from where the last one stopped.
void SequenceCore::PlayTo(int64_t iteration, int64_t position, bool fire) {
    if (lastIteration_ < 0) {
        lastIteration_ = 0;
        lastPosition_ = -1;
    }
    while (lastIteration_ < iteration) {
        Move(lastPosition_, Forward(lastIteration_) ? duration : 0, fire);
        if (Stopped()) return;
        ++lastIteration_;
        if (loopType == LoopType::Restart) Rewind();
    }
    Move(lastPosition_, position, fire);
}

void SequenceCore::Seek(int64_t raw, bool fire) {
    Lock();
    if (raw < lastRaw) {
        // Played backwards by a parent: replay from the start, quietly.
        ResetPlayback();
        fire = false;
    }
    lastRaw = raw;
    const int64_t e = raw - delay;
    if (e < 0) {
        if (captured) ResetPlayback();
        return;
    }
    // Rewind of a parent sequence reads this flag to tell whether this child has played at all.
    captured = true;
    const int l = EffectiveLoops();
    if (duration <= 0) {
        if (!completed) {
            // With no length, everything sits at position 0 and is played once; `completed` stops
            // a later Seek from repeating it.
            Move(-1, 0, fire);
            if (Stopped()) return;
            completed = true;
            if (fire) FireComplete();
        }
        return;
    }
    const int64_t total = l < 0 ? kNever : static_cast<int64_t>(l) * duration;
    // At the exact end the division would name one loop too many. Two loops of 100 at e 200 give k
    // 1 and tau 100, not k 2 and tau 0.
    const bool finished = total != kNever && e >= total;
    const int64_t k = finished ? l - 1 : e / duration;
    const int64_t tau = finished ? duration : e % duration;
    PlayTo(k, PositionAt(k, tau), fire);
    if (Stopped()) return;
    if (!finished) {
        completed = false;
        return;
    }
    if (!completed) {
        completed = true;
        if (fire) FireComplete();
    }
}

// An endless yoyo caught in a backward loop ends at position 0. The position is given directly,
// without the ease.
void SequenceCore::JumpToEnd() {
    Lock();
    captured = true;
    const int64_t total = TotalRaw();
    if (total != kNever) {
        Seek(total, false);
        return;
    }
    // Without end: the end of the loop now playing.
    const int64_t e = lastRaw > delay ? lastRaw - delay : 0;
    const int64_t k = duration > 0 ? e / duration : 0;
    PlayTo(k, Forward(k) ? duration : 0, false);
}

}  // namespace eng
