#include "engine/platform/headless/headless_run.h"

#include "engine/platform/frame_loop.h"
#include "engine/render/screen.h"

namespace eng {

bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options) {
    Screen::SetSize(renderer.PixelWidth(), renderer.PixelHeight());
    loop.SetRenderer(&renderer);
    for (int i = 0; i < options.frames; ++i) loop.Step(options.frameSeconds);
    const bool written = options.screenshot.empty() || renderer.SaveScreenshot(options.screenshot);
    loop.SetRenderer(nullptr);  // the loop may outlive the renderer
    return written;
}

}  // namespace eng
