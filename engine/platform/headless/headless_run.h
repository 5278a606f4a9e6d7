#pragma once
// A run without a window: a fixed number of frames of fixed length on the
// frame loop, each drawn by the loop's renderer (the software canvas for
// pictures, the recording renderer for content only), then the last frame
// written as PNG.
#include <string>

namespace eng {

class FrameLoop;
class Renderer;

struct HeadlessRunOptions {
    int frames = 60;
    double frameSeconds = 1.0 / 60.0;
    std::string screenshot;  // empty: no picture is written
};

// The loop draws with `renderer` during the run only.
// False when the screenshot was asked for and could not be written (logged).
bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options);

}  // namespace eng
