/*
 * Refuses screenshots: it logs the path asked for and reports failure without creating a file.
 */
#include "engine/platform/headless/recording_renderer.h"

#include "engine/base/log.h"

namespace eng {

bool RecordingRenderer::SaveScreenshot(const std::string& pngPath) {
    LogError("recording renderer: no pixels to write; " + pngPath + " not written (use the software renderer)");
    return false;
}

}  // namespace eng
