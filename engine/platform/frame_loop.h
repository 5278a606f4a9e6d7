#pragma once
// One frame of the running game, the same for the window and for headless
// runs. `Step(seconds)`:
//   0. the before-step hook, if set (scripted input and bots queue the
//      frame's input there; screenshots taken there show the last frame);
//   1. background resource loads move on one step (`Res().Pump()`);
//   2. the host's clock moves on (a scripted host posts its due replies);
//   3. the app ticks (the sound output moves on with it); in its input step
//      the host's messages are delivered;
//   4. input nobody took during the frame is dropped, so the queue never
//      fills up with events for screens that do not listen;
//   5. the frame's draw list is built and handed to the renderer, if any
//      (unless the loop draws on demand: then only when a frame is captured).
// The front ends push input and set the screen size before calling Step.
#include <cstdint>
#include <functional>

#include "engine/render/draw_list.h"

namespace eng {

class App;

// The longest frame the game ever sees: a frame that took longer (the window
// was dragged, the process was stopped, a breakpoint) counts as this much,
// so timers and tweens do not jump ahead after a pause.
inline constexpr double kMaxFrameSeconds = 0.1;

// Real seconds to frame seconds: negative and NaN give 0, long frames are
// cut to `maxSeconds`.
double ClampFrameSeconds(double seconds, double maxSeconds = kMaxFrameSeconds);

class FrameLoop {
public:
    using DrawListSource = std::function<void(DrawList&)>;

    explicit FrameLoop(App& app);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Builds the frame's draw list (the UI's collector, or a stand-in).
    void SetDrawListSource(DrawListSource source) { source_ = std::move(source); }
    // Runs at the start of every step, between frames (null removes it).
    void SetBeforeStep(std::function<void()> hook) { beforeStep_ = std::move(hook); }
    // The renderer that draws each frame (not owned; nullptr: nothing is
    // drawn). It also becomes the active renderer for screen captures.
    void SetRenderer(Renderer* renderer);

    // Headless runs draw only the frames they capture: with on-demand
    // drawing a step builds no draw list, and DrawNow (or a screen capture,
    // see screen_capture.h) draws the state the last step left. The picture
    // is the one the frame would have drawn, since nothing changes between
    // frames.
    void SetDrawOnDemand(bool onDemand);
    bool DrawsOnDemand() const { return onDemand_; }
    // Builds the draw list of the current state and renders it, once per
    // frame: a second call before the next step does nothing.
    void DrawNow();

    // Runs one frame of `seconds` (already measured and clamped by the caller).
    void Step(double seconds);

    const DrawList& LastDrawList() const { return list_; }
    int64_t FramesRun() const { return frames_; }

private:
    App& app_;
    uint32_t hostHook_ = 0;
    DrawListSource source_;
    std::function<void()> beforeStep_;
    Renderer* renderer_ = nullptr;
    DrawList list_;
    int64_t frames_ = 0;
    int64_t drawnFrame_ = -1;  // the frame count at the last draw
    bool onDemand_ = false;
};

}  // namespace eng
