/*
 * Holds the one active renderer, not owned, and an optional callback that draws a pending frame; a
 * capture runs the callback first, then asks the renderer to save.
 */
#include "engine/platform/screen_capture.h"

#include "engine/base/log.h"

namespace eng {
namespace {
Renderer* g_active = nullptr;
std::function<void()>& DrawPending() {
    static std::function<void()> draw;
    return draw;
}
}  // namespace

void SetActiveRenderer(Renderer* renderer, std::function<void()> drawPending) {
    g_active = renderer;
    // Without a renderer the callback goes too, along with whatever it captured.
    DrawPending() = renderer ? std::move(drawPending) : nullptr;
}
Renderer* ActiveRenderer() {
    return g_active;
}

bool CaptureScreenToPng(const std::string& pngPath) {
    if (!g_active) {
        LogError("screen capture: no renderer is drawing frames; nothing written to " + pngPath);
        return false;
    }
    if (DrawPending()) DrawPending()();
    return g_active->SaveScreenshot(pngPath);
}

}  // namespace eng
