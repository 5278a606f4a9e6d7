// The window loop on SDL's dummy video driver: no display needed.
#include "engine/platform/sdl/window_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "draw_helpers.h"
#include "engine/app/app.h"
#include "engine/host/host.h"
#include "engine/input/input_events.h"
#include "engine/platform/app_pause.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/render/screen.h"
#include "engine/res/temp_tree.h"
#include "engine/scene/node.h"

namespace {

// Keeps all pointer events that reach the scene. TakePointers empties the shared queue, so each
// event is recorded once, in the frame that delivered it.
class PointerLog final : public eng::Component {
public:
    std::vector<eng::PointerEvent> seen;
    void Update() override {
        for (const auto& e : eng::Input().TakePointers()) seen.push_back(e);
    }
};

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The dummy drivers are chosen through the environment, which has to happen before RunWindow
// starts SDL. The loop is then steered from inside by events pushed while it runs.
TEST(WindowRun, RunsFramesFromSdlEventsFollowsResizesAndSaysPauseWhenClosed) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::App app;
    app.clock().SetTargetFrameRate(1000);  // no pacing to speak of
    eng::FrameLoop loop(app);
    auto* pointers = eng::Node::Create("pointers")->AddComponent<PointerLog>();
    int frame = 0;
    std::vector<int> widths;  // the screen width each frame saw
    // Called once for each frame, this doubles as the script of the test. An event pushed in one
    // frame is read by the loop before the next: press in frame 1, release and resize in frame 2,
    // quit in frame 3.
    loop.SetDrawListSource([&](eng::DrawList& list) {
        ++frame;
        list.push_back(eng::testing::SpriteCmd("", eng::testing::CanvasBox(0, 0, 200, 200), eng::Color(1, 0, 0)));
        SDL_Event e;
        if (frame == 1) e = Button(SDL_MOUSEBUTTONDOWN, 640, 360);
        if (frame == 2) {
            e = Button(SDL_MOUSEBUTTONUP, 650, 370);
            SDL_SetWindowSize(SDL_GetWindowFromID(1), 1440, 720);  // as if the player dragged the border
        }
        // Frame 2 has already asked for the new size but still records 1280; the loop takes up the
        // resize before frame 3, hence 1280, 1280, 1440.
        widths.push_back(eng::Screen::width());
        if (frame == 3) e.type = SDL_QUIT;
        // The limit keeps stray events off the queue if the loop should run on past the quit.
        if (frame <= 3) SDL_PushEvent(&e);
    });
    std::vector<bool> pauses;
    const uint32_t handler = eng::AddPauseHandler([&](bool paused) { pauses.push_back(paused); });

    test::TempTree tree;
    eng::WindowRunOptions options;
    options.frames = 50;  // the quit comes first
    options.screenshot = (tree.Root() / "window.png").string();
    const eng::WindowRunOutcome outcome = eng::RunWindow(app, loop, options);
    // The handler refers to the local `pauses`, so it is removed before that goes away. The pause
    // state is global and was left on by the closing window; it is turned off again for later
    // tests.
    eng::RemovePauseHandler(handler);
    eng::ReportApplicationPause(false);

    ASSERT_EQ(outcome.result, eng::WindowRunResult::Finished) << outcome.reason;
    EXPECT_EQ(frame, 3) << "the quit ends the loop before another frame";
    ASSERT_EQ(pointers->seen.size(), 2u);
    EXPECT_EQ(pointers->seen[0].phase, eng::PointerPhase::Down);
    EXPECT_FLOAT_EQ(pointers->seen[1].screenPixels.x, 650);
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "closing the window reports a pause";
    EXPECT_EQ(widths, (std::vector<int>{1280, 1280, 1440}));
    eng::SurfacePtr shot(IMG_Load(options.screenshot.c_str()));
    ASSERT_NE(shot, nullptr);
    // The picture has the size after the resize, so it was taken from the last frames and not from
    // the window as first opened.
    EXPECT_EQ(shot->w, 1440);
    EXPECT_EQ(shot->h, 720);
    eng::QuitSdl();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(WindowRun, WithoutADisplayItSaysWhyAndOpensNothing) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // With no display named and no driver asked for, RunWindow has to give up before the first
    // frame, so no draw list source is needed.
    eng::App app;
    eng::FrameLoop loop(app);
    const eng::WindowRunOutcome outcome = eng::RunWindow(app, loop, {});
    EXPECT_EQ(outcome.result, eng::WindowRunResult::NoDisplay);
    EXPECT_EQ(outcome.reason, "DISPLAY and WAYLAND_DISPLAY are not set");
    EXPECT_EQ(loop.FramesRun(), 0);
}

}  // namespace
