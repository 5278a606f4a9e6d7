#pragma once
// The game in a window: opens a resizable 1280 x 720 window and runs the
// frame loop until the window is closed (or a given number of frames ran).
//
// Each turn of the loop: SDL's events become input (sdl_input.h) and pause
// reports (app_pause.h), a resize sets the screen size, then one frame runs
// with the real time since the last one, clamped (frame_loop.h), paced to
// the app's target frame rate (60 when none is set). While the window is
// minimised or the app is in the background no frames run. Closing the
// window reports a pause first, so the game saves on the way out.
#include <optional>
#include <string>

namespace eng {

class App;
class FrameLoop;

// Why no window can be opened here, told before SDL is asked: on Linux,
// neither DISPLAY nor WAYLAND_DISPLAY set (and no SDL_VIDEODRIVER chosen).
// Empty when a window may open. RunWindow also gives up when SDL finds no
// display and offers only a driver that shows nothing ("offscreen",
// "dummy"), unless SDL_VIDEODRIVER asked for it.
std::string MissingDisplayReason();

struct WindowRunOptions {
    std::string title = "Renovation Match-3";
    std::optional<int> frames;  // stop after this many frames
    std::string screenshot;     // PNG of the last frame, written at the end
};

enum class WindowRunResult {
    Finished,   // ran and closed (and wrote the screenshot, if asked)
    NoDisplay,  // no window could be opened: the caller may run headless
    Failed,     // ran, but the screenshot could not be written
};

struct WindowRunOutcome {
    WindowRunResult result = WindowRunResult::Finished;
    std::string reason;  // for NoDisplay
};

WindowRunOutcome RunWindow(App& app, FrameLoop& loop, const WindowRunOptions& options);

// Shuts SDL down for good (every subsystem, and its D-Bus connection): the
// last thing the process does with SDL.
void QuitSdl();

}  // namespace eng
