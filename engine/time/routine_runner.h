#pragma once
// Runs routines: owns their coroutine frames, wakes them at the right phase of
// the frame and destroys them when they end or are stopped. Components start
// and stop routines through `Component::StartCoroutine` / `StopCoroutine`,
// which also stop them when the component is destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/timeline.h"

namespace eng {

struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

class FrameClock;

class RoutineRunner final : public TimelineClient {
public:
    RoutineRunner(Timeline& timeline, const FrameClock& clock);
    ~RoutineRunner() override;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the routine and runs it up to its first co_await. An id that reads
    // as not running when the routine ended at once.
    RoutineId Start(Routine routine);
    // Start in two steps: take the routine, then run it to its first co_await
    // (lets an owner record the id before the routine's first lines run).
    RoutineId Prepare(Routine routine);
    void Begin(RoutineId id);
    // Ends the routine; a routine that stops itself ends at its next co_await
    // (a routine it was about to await never starts).
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    void StopAll();
    size_t LiveCount() const { return live_; }

    // Frame phases (driven by the app).
    void RunFramePhase();  // NextFrame, Until, While
    void RunEndOfFrame();  // EndOfFrame

    // Used by the awaitables.
    void WaitNextFrame(uint32_t slot, std::coroutine_handle<> leaf);
    void WaitEndOfFrame(uint32_t slot, std::coroutine_handle<> leaf);
    void WaitTicks(uint32_t slot, std::coroutine_handle<> leaf, int64_t ticks);
    void WaitCondition(uint32_t slot, std::coroutine_handle<> leaf, std::function<bool()> pred, bool resumeWhen);
    void SetLeaf(uint32_t slot, std::coroutine_handle<> leaf);
    // True when the routine in `slot` asked to stop while it runs.
    bool StopRequested(uint32_t slot) const { return slot < slots_.size() && slots_[slot].stopRequested; }

    void OnDue(uint32_t index, uint32_t stamp, int64_t due) override;
    bool IsCurrent(uint32_t index, uint32_t stamp) const override;

private:
    struct Slot {
        Routine::CoHandle root;
        std::coroutine_handle<> leaf;  // the innermost routine, resumed on wake-up
        std::function<bool()> pred;    // for Until / While
        uint32_t generation = 1;
        uint32_t waitStamp = 0;  // bumped on every wait: stale wake-ups are ignored
        int waitFrame = 0;
        bool resumeWhen = true;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool begun = false;
        bool timed = false;  // its wait is an entry on the timeline
    };
    struct Waiter {
        uint32_t slot;
        uint32_t stamp;
    };
    void Resume(uint32_t slot, uint32_t stamp);
    void Finish(uint32_t slot);
    uint32_t NewWait(uint32_t slot, std::coroutine_handle<> leaf);

    Timeline& timeline_;
    const FrameClock& clock_;
    std::vector<Slot> slots_{Slot{}};
    std::vector<uint32_t> free_;
    std::vector<Waiter> frameWaits_, frameWork_, frameKeep_;
    std::vector<Waiter> endWaits_, endWork_;
    size_t live_ = 0;
};

}  // namespace eng
