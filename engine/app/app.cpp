#include "engine/app/app.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/base/guarded.h"
#include "engine/base/log.h"

namespace eng {
namespace {

std::vector<App*>& Stack() {
    static std::vector<App*> stack;
    return stack;
}

}  // namespace

App::App() {
    Stack().push_back(this);
    scenes_.lifecycle().SetAfterFree([this] { tweens_.DropDeadTargets(); });
}

App::~App() {
    // Tear down while this app is still the current one: hooks may use it.
    scenes_.Shutdown();
    tweens_.KillAll(false);
    routines_.StopAll();
    scheduler_.CancelAll();
    auto& stack = Stack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

App& App::Current() {
    auto& stack = Stack();
    if (stack.empty()) {
        // Code that runs before anyone made an app gets a process-wide one.
        static std::unique_ptr<App> fallback;
        fallback = std::make_unique<App>();
    }
    return *stack.back();
}

void App::Tick(double deltaSeconds) {
    if (inFrame_) {
        LogError("app: Tick called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    scenes_.SetInFrame(true);
    Lifecycle& lifecycle = scenes_.lifecycle();

    clock_.Advance(deltaSeconds);
    // Sounds run at the real pace of frames, whatever the time scale, and
    // advance before any Update so that a sound that ended is seen as ended.
    Audio().UpdateMicros(clock_.UnscaledDeltaTicks());
    const size_t hooks = inputHooks_.size();  // hooks added now run from the next frame
    for (size_t i = 0; i < hooks; ++i) {
        if (inputHooks_[i].removed) continue;
        std::function<void()>* hook = inputHooks_[i].fn.get();
        Guarded("an input hook", *hook);
    }
    std::erase_if(inputHooks_, [](const Hook& h) { return h.removed; });
    tweens_.MergeNew();
    timeline_.Run(clock_.Now());
    routines_.RunFramePhase();
    lifecycle.RunStarts();
    lifecycle.RunUpdates();
    tweens_.Update();
    lifecycle.RunLateUpdates();
    routines_.RunEndOfFrame();
    lifecycle.ProcessDestroys();
    scenes_.EndOfFrame();

    scenes_.SetInFrame(false);
    inFrame_ = false;
}

void App::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick(fixedDelta_);
}

bool App::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(fixedDelta_);
    }
    return done();
}

bool App::IsIdle() const {
    return tweens_.FiniteCount() == 0 && scheduler_.PendingOneShots() == 0 && routines_.LiveCount() == 0 &&
        !scenes_.HasPendingLoad();
}

bool App::RunUntilIdle(int maxFrames, const std::function<bool()>& alsoWaitFor) {
    return RunUntil([&] { return IsIdle() && (!alsoWaitFor || alsoWaitFor()); }, maxFrames);
}

uint32_t App::AddInputHook(std::function<void()> hook) {
    inputHooks_.push_back({++nextHookId_, std::make_unique<std::function<void()>>(std::move(hook)), false});
    return nextHookId_;
}

void App::RemoveInputHook(uint32_t id) {
    // Only marked here: the hook may be the one running.
    for (Hook& h : inputHooks_) {
        if (h.id == id) h.removed = true;
    }
    if (!inFrame_) std::erase_if(inputHooks_, [](const Hook& h) { return h.removed; });
}

}  // namespace eng
