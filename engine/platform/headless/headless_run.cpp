#include "engine/platform/headless/headless_run.h"

#include "engine/platform/frame_loop.h"
#include "engine/render/screen.h"

namespace eng {

bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options) {
    Screen::SetSize(renderer.PixelWidth(), renderer.PixelHeight());
    // Only captured frames are drawn: the run costs the game's tick, not the renderer.
    const bool wasOnDemand = loop.DrawsOnDemand();
    loop.SetDrawOnDemand(true);
    loop.SetRenderer(&renderer);
    for (int i = 0; i < options.frames; ++i) loop.Step(options.frameSeconds);
    loop.DrawNow();  // the last frame, for the picture and for recorders
    const bool written = options.screenshot.empty() || renderer.SaveScreenshot(options.screenshot);
    loop.SetRenderer(nullptr);  // the loop may outlive the renderer
    loop.SetDrawOnDemand(wasOnDemand);
    return written;
}

}  // namespace eng
