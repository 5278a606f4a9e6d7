/*
 * Runs the game one frame at a time and draws each frame at most once. Host messages arrive
 * through an input hook that lives as long as the loop. The loop also registers its renderer for
 * screen captures, and unregisters it only while it is still the active one.
 */
#include "engine/platform/frame_loop.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/host/host.h"
#include "engine/input/input_events.h"
#include "engine/platform/screen_capture.h"
#include "engine/res/resources.h"

namespace eng {

double ClampFrameSeconds(double seconds, double maxSeconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN
    return seconds > maxSeconds ? maxSeconds : seconds;
}

FrameLoop::FrameLoop(App& app) : app_(app) {
    hostHook_ = app_.AddInputHook([] { TheHost().Messages().Drain(); });
}

FrameLoop::~FrameLoop() {
    app_.RemoveInputHook(hostHook_);
    if (renderer_ && ActiveRenderer() == renderer_) SetActiveRenderer(nullptr);
}

void FrameLoop::SetRenderer(Renderer* renderer) {
    if (renderer_ && ActiveRenderer() == renderer_) SetActiveRenderer(nullptr);
    renderer_ = renderer;
    if (!renderer_) return;
    if (onDemand_) {
        SetActiveRenderer(renderer_, [this] { DrawNow(); });
    } else {
        SetActiveRenderer(renderer_);
    }
}

void FrameLoop::SetDrawOnDemand(bool onDemand) {
    onDemand_ = onDemand;
    SetRenderer(renderer_);  // a capture now draws first, or no longer needs to
}

void FrameLoop::DrawNow() {
    // `drawnFrame_` starts at -1, so the state before the first step (count 0) can be drawn too.
    if (drawnFrame_ == frames_) return;
    drawnFrame_ = frames_;
    list_.clear();
    if (source_) source_(list_);
    if (renderer_) renderer_->Render(list_);
}

void FrameLoop::Step(double seconds) {
    if (beforeStep_) beforeStep_();
    Res().Pump();
    TheHost().Update(seconds);
    app_.Tick(seconds);

    InputQueue& input = Input();
    input.TakePointers();
    input.TakeKeys();
    input.TakeAppEvents();

    // Raised before drawing, since DrawNow skips a count it has already drawn.
    ++frames_;
    if (!onDemand_) DrawNow();
}

}  // namespace eng
