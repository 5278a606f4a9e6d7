#pragma once
// The inside of a tween (internal to engine/tween; game code uses tween.h and
// tweens.h). A core knows its timing (delay, one-loop duration, loops, ease)
// and plays itself to a "raw" time: ticks since it was created, delay
// included. The tween manager owns top-level cores; a sequence owns its
// children.
//
// Events are the moments at which a core runs a callback (a sequence's
// callback, a child's completion, its own completion). The manager asks for
// the next one and puts it on the shared timeline, so callbacks of all tweens
// and named calls fire in due-time order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType : uint8_t { Restart, Yoyo };

// From `a` to `b` by eased progress `e`. The ends are written exactly: in
// floats a + (b - a) * 1 can miss b by a step (3 to 0.1 gave 0.0999999).
template <class V>
V TweenLerp(const V& a, const V& b, double e) {
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * static_cast<float>(e);
}

class TweenCore {
public:
    enum class State : uint8_t { Live, Done, Killed };

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // --- settings ---
    int64_t duration = 0;  // one loop, ticks
    int64_t delay = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    Handle<Object> target;
    std::string id;

    // --- bookkeeping of the manager ---
    int64_t startTime = 0;       // absolute ticks at creation
    uint64_t seq = 0;            // creation order
    uint32_t eventStamp = 0;     // matches the timeline entry that is current
    int64_t nextEvent = kNever;  // absolute ticks of the scheduled event
    TweenCore* root = this;      // the top-level core (for kills from nested callbacks)
    State state = State::Live;
    bool merged = false;  // in the manager's running list
    bool pendingComplete = false;
    bool completing = false;  // jumping to the end for Kill(true)
    int busy = 0;             // being played (callbacks may be running)

    // --- progress ---
    int64_t lastRaw = -1;    // the raw time last played to
    bool captured = false;   // start values read
    bool completed = false;  // the end was reached (and its callback fired) in this pass

    // Loops after the rule that a zero-length tween plays once.
    int EffectiveLoops() const { return duration <= 0 ? 1 : loops; }
    // Delay plus every loop; kNever without end.
    int64_t TotalRaw() const;
    // True when the top-level tween was killed while this core plays.
    bool Stopped() const { return root->state == State::Killed && !root->completing; }

    // Plays to `raw`. With `fire`, callbacks passed on the way run.
    virtual void Seek(int64_t raw, bool fire);
    // The first raw time after `raw` at which a callback runs or the tween ends; kNever if none.
    virtual int64_t NextEventRaw(int64_t raw);
    // Every raw time (plus `offset`) at which callbacks run when played from start to end.
    virtual void ForwardEvents(int64_t offset, std::vector<int64_t>& out);
    // Puts every value at the end without running callbacks.
    virtual void JumpToEnd();
    // False when the target (or a child's target) has been destroyed.
    virtual bool TargetsAlive() const;
    virtual bool RefersTo(const Object* object) const;
    // Fixes the structure before the first play (sequences).
    virtual void Lock() {}
    virtual void SetRoot(TweenCore* r) { root = r; }

    void FireComplete() {
        if (onComplete) onComplete();
    }

protected:
    // Reads the start values (once, when the tween starts).
    virtual void Capture() {}
    // Writes the values for eased progress `e` (0 at the start, 1 at the end).
    virtual void Apply(double e) { (void)e; }
};

}  // namespace eng
