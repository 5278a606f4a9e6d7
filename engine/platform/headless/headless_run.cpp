#include "engine/platform/headless/headless_run.h"

#include "engine/platform/frame_loop.h"
#include "engine/render/screen.h"

namespace eng {

bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options) {
    return RunHeadless(loop, renderer, options, {}, nullptr);
}

bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options,
                 const std::function<bool()>& until, int* framesRun) {
    Screen::SetSize(renderer.PixelWidth(), renderer.PixelHeight());
    // Only captured frames are drawn: the run costs the game's tick, not the renderer.
    const bool wasOnDemand = loop.DrawsOnDemand();
    loop.SetDrawOnDemand(true);
    loop.SetRenderer(&renderer);
    int frames = 0;
    while (frames < options.frames && !(until && until())) {
        loop.Step(options.frameSeconds);
        ++frames;
    }
    if (framesRun) *framesRun = frames;
    loop.DrawNow();  // the last frame, for the picture and for recorders
    const bool written = options.screenshot.empty() || renderer.SaveScreenshot(options.screenshot);
    loop.SetRenderer(nullptr);  // the loop may outlive the renderer
    loop.SetDrawOnDemand(wasOnDemand);
    return written;
}

}  // namespace eng
