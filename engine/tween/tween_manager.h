#pragma once
// Owns and plays every top-level tween.
//
// Per frame (driven by the app):
//   MergeNew()   tweens made since the last frame join the running list and
//                put their first event on the timeline;
//   (the timeline fires due events: each tween is played to the exact due
//    time of its callback or its end, in due-time order across all tweens
//    and named calls, ties in creation order);
//   Update()     plays every running tween to the frame's time, in creation
//                order (the later-created writes last), stopping short of any
//                event that is not yet due; then frees finished tweens.
// A tween whose target was destroyed dies without callbacks.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/time/timeline.h"
#include "engine/tween/tween_core.h"

namespace eng {

class FrameClock;
class Tween;

class TweenManager final : public TimelineClient {
public:
    TweenManager(Timeline& timeline, const FrameClock& clock);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a new core; it starts counting from the timeline's base time.
    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(uint32_t slot, uint32_t generation) const;
    // Moves a tween that has not started into a sequence (its handle goes dead).
    std::unique_ptr<TweenCore> TakeForNesting(uint32_t slot, uint32_t generation);
    // After settings that move events changed.
    void Reschedule(uint32_t slot, uint32_t generation);

    void Kill(TweenCore* core, bool complete);
    int KillTarget(const Object* target, bool complete);
    int KillId(std::string_view id, bool complete);
    int KillAll(bool complete);
    // Silently kills tweens whose targets are gone (after objects were freed).
    void DropDeadTargets();

    void MergeNew();
    void Update();
    void OnDue(uint32_t index, uint32_t stamp, int64_t due) override;
    bool IsCurrent(uint32_t index, uint32_t stamp) const override;

    size_t LiveCount() const;    // running tweens
    size_t FiniteCount() const;  // running tweens that will end by themselves
    bool IsTweening(const Object* target) const;

    // The random source of shakes (kept apart from the game's draws).
    Random& ShakeRandom() { return shakeRandom_; }

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        uint32_t generation = 1;
    };
    template <class F>
    void ForEachLive(F&& f) const;
    void Advance(uint32_t slot, int64_t time);
    void Schedule(uint32_t slot, bool requeue);
    void CompleteKilled(TweenCore* core);
    void Compact();

    Timeline& timeline_;
    const FrameClock& clock_;
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0: the empty handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // creation order
    std::vector<uint32_t> fresh_;    // made since the last merge
    uint32_t stampCounter_ = 0;
    bool needsCompact_ = false;  // some tween in the running list has ended
    Random shakeRandom_{0x5eed5};
};

}  // namespace eng
