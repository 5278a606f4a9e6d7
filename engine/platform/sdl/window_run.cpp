/*
 * Opens the window, connects renderer, sound and input to the game, and runs frames until a quit
 * event or the frame limit. RunWindow sets things up in order of dependence and returns NoDisplay
 * at the first display step that fails, before the sound device is touched. Each turn then drains
 * SDL's events, steps the loop once with the elapsed time and sleeps off what is left of the
 * frame. On the way out the pause report and the screenshot come first, while the renderer is
 * still attached.
 */
#include "engine/platform/sdl/window_run.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/input/input_events.h"
#include "engine/platform/app_pause.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/window_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace eng {
namespace {

constexpr int kDefaultFrameRate = 60;
// While asleep, the loop still wakes about ten times a second.
constexpr Uint32 kAsleepWaitMs = 100;

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL_Init(SDL_INIT_VIDEO) for the life of the object.
class VideoSubsystem {
public:
    VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~VideoSubsystem() {
        // SDL counts the starts of each subsystem, so only a successful start may be matched by a
        // quit.
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

// The sound device while the window is open; silent again afterwards.
struct SoundOutput {
    SoundOutput() { Audio().SetBackend(OpenSdlMixerBackend()); }
    ~SoundOutput() { Audio().SetBackend(nullptr); }
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
};

// The renderer's size is refreshed first because the two calls below use it. Window units and
// pixels can differ: on a high-density display a 1280 x 720 window may have 2560 x 1440 pixels, so
// the translator gets both.
void ReadSizes(SDL_Window* window, WindowRenderer& renderer, SdlInputTranslator& input) {
    renderer.UpdateSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    input.SetWindowSize(w, h, renderer.PixelWidth(), renderer.PixelHeight());
    Screen::SetSize(renderer.PixelWidth(), renderer.PixelHeight());
}

}  // namespace

std::string MissingDisplayReason() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
        return "DISPLAY and WAYLAND_DISPLAY are not set";
    }
#endif
    return {};
}

WindowRunOutcome RunWindow(App& app, FrameLoop& loop, const WindowRunOptions& options) {
    if (std::string reason = MissingDisplayReason(); !reason.empty()) {
        return {WindowRunResult::NoDisplay, reason};
    }
    VideoSubsystem video;
    if (!video.Ok()) return {WindowRunResult::NoDisplay, std::string("SDL video does not start: ") + SDL_GetError()};
    // When no display answers, SDL quietly falls back to drivers that show
    // nothing; a window there would run unseen until killed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!EnvSet("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        return {WindowRunResult::NoDisplay, "SDL found no display server, only its " + driver + " driver"};
    }
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return {WindowRunResult::NoDisplay, std::string("no window: ") + SDL_GetError()};
    // Declared after the window and the video subsystem, and so destroyed before them at every
    // return.
    std::unique_ptr<WindowRenderer> renderer = WindowRenderer::Create(window.get());
    if (!renderer) return {WindowRunResult::NoDisplay, "no renderer for the window"};

    SoundOutput sound;
    SdlInputTranslator input;
    ReadSizes(window.get(), *renderer, input);
    loop.SetRenderer(renderer.get());

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int framesRun = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        // Asleep, this blocks until an event comes or the wait runs out, which spares the
        // processor; awake, it only polls, so frames are not held up.
        bool haveEvent = input.Asleep() ? SDL_WaitEventTimeout(&event, kAsleepWaitMs) != 0 : SDL_PollEvent(&event) != 0;
        while (haveEvent) {
            const TranslateOutcome outcome = input.Translate(event, Input());
            if (outcome.pauseChanged) ReportApplicationPause(*outcome.pauseChanged);
            // Done at once, so later events in the same batch are translated with the new size.
            if (outcome.resized) ReadSizes(window.get(), *renderer, input);
            // The rest of the queue is still handled, but no further frame runs.
            if (outcome.quit) running = false;
            haveEvent = SDL_PollEvent(&event) != 0;
        }
        if (!running) break;
        const Uint64 start = SDL_GetPerformanceCounter();
        if (input.Asleep()) {
            last = start;  // the time asleep is not game time
            continue;
        }
        loop.Step(ClampFrameSeconds(static_cast<double>(start - last) / ticksPerSecond));
        last = start;
        // Checked after the step, so a limit of 0 or 1 both run one frame. Without a limit
        // framesRun is not counted.
        if (options.frames && ++framesRun >= *options.frames) break;

        // Read each frame, so a changed target takes effect straight away.
        const int fps = app.clock().TargetFrameRate() > 0 ? app.clock().TargetFrameRate() : kDefaultFrameRate;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        // At 60 frames a second with 5 ms spent, 16.67 - 5 leaves 11.67 ms, cut to a delay of 11.
        // A step that overran makes this negative and there is no delay.
        const double wait = 1.0 / fps - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }

    ReportApplicationPause(true);  // the game saves before the window goes
    WindowRunOutcome outcome;
    if (!options.screenshot.empty() && !renderer->SaveScreenshot(options.screenshot)) {
        outcome.result = WindowRunResult::Failed;
    }
    // The renderer dies when this function returns, so the loop must not keep its pointer.
    loop.SetRenderer(nullptr);
    return outcome;
}

// SDL_Quit ends subsystems whatever their start counts, so RunWindow must have returned before
// this is called.
void QuitSdl() {
    SDL_Quit();
}

}  // namespace eng
