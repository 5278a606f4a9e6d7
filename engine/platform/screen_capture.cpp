#include "engine/platform/screen_capture.h"

#include "engine/base/log.h"

namespace eng {
namespace {
Renderer* g_active = nullptr;
}  // namespace

void SetActiveRenderer(Renderer* renderer) {
    g_active = renderer;
}
Renderer* ActiveRenderer() {
    return g_active;
}

bool CaptureScreenToPng(const std::string& pngPath) {
    if (!g_active) {
        LogError("screen capture: no renderer is drawing frames; nothing written to " + pngPath);
        return false;
    }
    return g_active->SaveScreenshot(pngPath);
}

}  // namespace eng
