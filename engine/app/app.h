#pragma once
// The app: owns the frame clock, the timeline, named calls, routines, tweens
// and the scenes, and runs frames. The SDL front end ticks it with measured,
// clamped real deltas; tests and tools tick fixed deltas headless.
//
// One frame, `Tick(dt)`, in this order:
//   1. the clock advances by dt (scaled by the time scale);
//   2. input hooks (pointer and key events, host messages);
//   3. the timeline: named calls, routines waiting for seconds, and tween
//      callbacks / completions that fell due, in due-time order, ties in
//      creation order (each tween is played to the exact due time first);
//   4. routines waiting for the next frame or a condition;
//   5. Start of components that have not started, then Update;
//   6. tweens play to the frame's time (creation order: the later-created writes last);
//   7. LateUpdate;
//   8. routines waiting for the end of the frame;
//   9. deferred destroys (hooks, then freeing; tweens of freed targets die);
//  10. a scene load asked for during the frame, or a background load's step.
// Whatever is made during a step that walks a list (timeline, routines,
// starts, updates, tweens) takes part from the next frame on.
//
// Global access: `App::Current()` is the most recently made app still alive
// (a default one is made on first use when there is none), and the static
// facades `Time`, `Tweens`, `Scenes`, `Node::Create` ... go through it. Tests
// make a fresh `App` per test.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/time/frame_clock.h"
#include "engine/time/routine_runner.h"
#include "engine/time/scheduler.h"
#include "engine/time/timeline.h"
#include "engine/tween/tween_manager.h"

namespace eng {

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();

    FrameClock& clock() { return clock_; }
    Timeline& timeline() { return timeline_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    const FrameClock& clock() const { return clock_; }

    // Runs one frame of `deltaSeconds` unscaled time.
    void Tick(double deltaSeconds);
    bool InFrame() const { return inFrame_; }

    // The delta of RunFrames / RunUntil / RunUntilIdle (default 1/60 s).
    void SetFixedDelta(double seconds) { fixedDelta_ = seconds > 0 ? seconds : fixedDelta_; }
    double FixedDelta() const { return fixedDelta_; }
    void RunFrames(int frames);
    // Ticks until `done()` holds (checked before each frame); false if it
    // still does not after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Idle: no tween that ends by itself, no one-shot named call, no routine,
    // no scene load waiting, and `alsoWaitFor()` (if given) true. Tweens
    // without end and repeating calls do not count.
    bool IsIdle() const;
    bool RunUntilIdle(int maxFrames, const std::function<bool()>& alsoWaitFor = nullptr);

    // Runs at step 2 of every frame, in the order added.
    uint32_t AddInputHook(std::function<void()> hook);
    void RemoveInputHook(uint32_t id);

private:
    FrameClock clock_;
    Timeline timeline_{clock_};
    Scheduler scheduler_{timeline_};
    RoutineRunner routines_{timeline_, clock_};
    TweenManager tweens_{timeline_, clock_};
    SceneManager scenes_;
    struct Hook {
        uint32_t id;
        std::function<void()> fn;
    };
    std::vector<Hook> inputHooks_;
    uint32_t nextHookId_ = 0;
    double fixedDelta_ = 1.0 / 60.0;
    bool inFrame_ = false;
};

}  // namespace eng
