#pragma once
// A run without a window: a fixed number of frames of fixed length on the
// frame loop, then the last frame drawn by the renderer (the software canvas
// for pictures, the recording renderer for content only) and written as PNG.
// Frames in between are drawn only when game code captures the screen
// (CaptureScreenToPng), so a long run costs the tick, not the renderer.
#include <functional>
#include <string>

namespace eng {

class FrameLoop;
class Renderer;

struct HeadlessRunOptions {
    int frames = 60;  // the most frames the run takes
    double frameSeconds = 1.0 / 60.0;
    std::string screenshot;  // empty: no picture is written
};

// The loop draws with `renderer` during the run only.
// False when the screenshot was asked for and could not be written (logged).
bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options);

// Like RunHeadless, but `until` (when set) is checked before each frame and
// ends the run early once it holds; `framesRun` gets the frames the run took.
bool RunHeadless(FrameLoop& loop, Renderer& renderer, const HeadlessRunOptions& options,
                 const std::function<bool()>& until, int* framesRun);

}  // namespace eng
