/*
 * Plays a single tween to a raw time and tells when its next event is due. Seek takes off the
 * delay, has Capture read the start values on first arrival, folds the loops into a fraction and
 * hands the eased result to Apply; subclasses supply both. `completed` keeps onComplete from
 * repeating until a Seek to before the end clears it.
 */
#include "engine/tween/tween_core.h"

namespace eng {

// A delay of 10 and three loops of 100 give 310.
int64_t TweenCore::TotalRaw() const {
    const int l = EffectiveLoops();
    if (l < 0) return kNever;
    return delay + static_cast<int64_t>(l) * duration;
}

bool TweenCore::TargetsAlive() const {
    return !target.WasSet() || target.Get() != nullptr;
}

bool TweenCore::RefersTo(const Object* object) const {
    // Without the WasSet() test, a tween that has no target would match a null object.
    return target.WasSet() && target.Get() == object;
}

void TweenCore::Seek(int64_t raw, bool fire) {
    lastRaw = raw;
    const int64_t e = raw - delay;
    if (e < 0) {
        // Before the start: a sequence rewinding for its next loop.
        if (captured) Apply(EaseValue(ease, 0.0, overshoot));
        completed = false;
        return;
    }
    if (!captured) {
        captured = true;
        Capture();
        if (Stopped()) return;
    }
    const int l = EffectiveLoops();
    double fraction;
    bool finished = false;
    if (duration <= 0) {
        fraction = 1;
        finished = true;
    } else if (l >= 0 && e >= static_cast<int64_t>(l) * duration) {
        finished = true;
        // An even number of yoyo loops finishes back at the start, so two loops end on 0 and three
        // on 1.
        fraction = (loopType == LoopType::Yoyo && (l - 1) % 2 == 1) ? 0.0 : 1.0;
    } else if (l == 1) {
        fraction = static_cast<double>(e) / static_cast<double>(duration);
    } else {
        const int64_t k = e / duration;
        fraction = static_cast<double>(e % duration) / static_cast<double>(duration);
        // With loops of 100, e 130 is 0.3 into loop 1, which a yoyo plays as 0.7.
        if (loopType == LoopType::Yoyo && k % 2 == 1) fraction = 1 - fraction;
    }
    // The last step lands on the end itself, whatever the ease gives there.
    Apply(finished ? fraction : EaseValue(ease, fraction, overshoot));
    if (!finished) {
        completed = false;
        return;
    }
    if (!completed) {
        completed = true;
        if (fire) FireComplete();
    }
}

int64_t TweenCore::NextEventRaw(int64_t raw) {
    const int64_t total = TotalRaw();
    if (total == kNever) return kNever;
    return raw < total ? total : kNever;
}

void TweenCore::ForwardEvents(int64_t offset, std::vector<int64_t>& out) {
    const int64_t total = TotalRaw();
    if (onComplete && total != kNever) out.push_back(offset + total);
}

void TweenCore::JumpToEnd() {
    const int64_t total = TotalRaw();
    if (total != kNever) {
        Seek(total, false);
        return;
    }
    // Without end: the end of the loop now playing.
    if (!captured) {
        captured = true;
        Capture();
    }
    const int64_t e = lastRaw > delay ? lastRaw - delay : 0;
    const int64_t k = duration > 0 ? e / duration : 0;
    const bool backwards = loopType == LoopType::Yoyo && k % 2 == 1;
    Apply(EaseValue(ease, backwards ? 0.0 : 1.0, overshoot));
}

}  // namespace eng
