/*
 * Drives the frame loop by hand and checks what one step does: deliver host messages, let
 * components read input, drop what is left, build a draw list and pass it to the renderer.
 * Recording and capturing renderers stand in for a window, so the tests can tell which frame was
 * drawn or saved. The headless runs use the same loop but draw just the frames that are written to
 * a file. Host, resources, screen size and active renderer are global, so the tests put them back
 * when they finish.
 */
#include "engine/platform/frame_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "draw_helpers.h"
#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/host/no_host.h"
#include "engine/input/input_events.h"
#include "engine/platform/app_pause.h"
#include "engine/platform/headless/headless_run.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/sdl/software_renderer.h"
#include "engine/render/screen.h"
#include "engine/res/resources.h"
#include "engine/res/temp_tree.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace {

using eng::FrameLoop;
using eng::RecordingRenderer;

// Times up to 0.1 pass through unchanged, which is why exact equality is fine. NaN needs its own
// case because every ordered comparison with it is false, so a plain minimum or maximum may let it
// through; infinity is cut to 0.1 like any long frame.
TEST(FrameSeconds, LongFramesAreCutAndBadOnesCountAsNone) {
    struct Case {
        double in, out;
    };
    for (const Case& c :
         {Case{0.016, 0.016}, Case{0.1, 0.1}, Case{0.25, 0.1}, Case{3600, 0.1}, Case{0, 0}, Case{-1, 0},
          Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{std::numeric_limits<double>::infinity(), 0.1}}) {
        EXPECT_EQ(eng::ClampFrameSeconds(c.in), c.out) << c.in;
    }
}

// Takes the pointers of its frame, as the UI's routing will.
class PointerReader final : public eng::Component {
public:
    std::vector<eng::PointerEvent> seen;
    void Update() override {
        // The events are copied into seen because the test looks at them after the step, when the
        // input queue has been emptied.
        for (const auto& e : eng::Input().TakePointers()) seen.push_back(e);
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    // The app member is built before this body runs and destroyed after the destructor's body, so
    // the host is set and cleared while the app exists.
    FrameLoopTest() { eng::SetHost(std::make_shared<eng::NoHost>()); }
    // Later tests in the same process would otherwise see this test's globals; the headless test,
    // for one, leaves the screen at another size.
    ~FrameLoopTest() override {
        eng::SetHost(nullptr);
        eng::SetRes(nullptr);
        eng::Screen::SetSize(1280, 720);
    }
    eng::App app;
};

TEST_F(FrameLoopTest, HostMessagesArriveInsideTheFrameAndLeftoverInputIsDropped) {
    FrameLoop loop(app);
    std::vector<bool> deliveredInFrame;
    // Noting InFrame() at the moment of delivery tells the two possibilities apart: a message
    // delivered straight from Post would record false, one delivered by Step records true.
    eng::TheHost().Messages().SetDelivery([&](const eng::HostMessage&) {
        deliveredInFrame.push_back(app.InFrame());
        return true;
    });
    eng::TheHost().Messages().Post({"SDKInterFaceTool", "onCompleteCallBack", ""});
    eng::Input().Push(eng::KeyEvent{eng::Key::Back, true});  // nobody reads keys this frame
    eng::Input().Push(eng::AppEvent::Pause);
    eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Down, 0, {1, 2}});
    eng::Node* node = eng::Node::Create("reader");
    auto* reader = node->AddComponent<PointerReader>();

    loop.Step(1.0 / 60);
    EXPECT_EQ(deliveredInFrame, std::vector<bool>{true});
    ASSERT_EQ(reader->seen.size(), 1u);
    // Nobody took the key or the pause event, so empty queues after the step mean the loop dropped
    // them and they cannot reach the next frame.
    EXPECT_TRUE(eng::Input().TakeKeys().empty());
    EXPECT_TRUE(eng::Input().TakeAppEvents().empty());
    EXPECT_EQ(loop.FramesRun(), 1);
    EXPECT_EQ(app.clock().Now(), eng::SecondsToTicks(1.0 / 60));
}

TEST_F(FrameLoopTest, EachFrameBuildsItsListAndHandsItToTheRenderer) {
    test::TempTree tree;
    tree.Write("data/a.txt", "text");
    eng::SetRes(std::make_shared<eng::Resources>(tree.Root()));
    auto request = eng::Res().LoadAsync<eng::TextAsset>("data/a");

    FrameLoop loop(app);
    RecordingRenderer renderer;
    int built = 0;
    // The source only appends. One command after two steps therefore shows that the loop starts
    // each frame with an empty list, and the name "frame2" shows that the list is the newest one.
    loop.SetDrawListSource([&](eng::DrawList& list) {
        ++built;
        list.push_back(eng::testing::SpriteCmd("frame" + std::to_string(built), eng::testing::CanvasBox(0, 0, 1, 1)));
    });
    loop.SetRenderer(&renderer);
    EXPECT_EQ(eng::ActiveRenderer(), &renderer);
    loop.Step(0.01);
    loop.Step(0.01);
    EXPECT_EQ(renderer.FramesRendered(), 2);
    ASSERT_EQ(renderer.LastList().size(), 1u);
    EXPECT_EQ(renderer.LastList()[0].sprite.sprite, "frame2");
    EXPECT_TRUE(request->IsDone()) << "background loads move on once a frame";
    // The loop and the global hold a plain pointer to a local renderer, so it is taken out before
    // the renderer goes out of scope.
    loop.SetRenderer(nullptr);
    EXPECT_EQ(eng::ActiveRenderer(), nullptr);
}

TEST_F(FrameLoopTest, HeadlessRunTicksFixedFramesAndWritesTheLastOne) {
    FrameLoop loop(app);
    loop.SetDrawListSource([](eng::DrawList& list) {
        list.push_back(eng::testing::SpriteCmd("", eng::testing::CanvasBox(0, 0, 100, 100), eng::Color(1, 0, 0)));
    });
    RecordingRenderer recorder(960, 720);
    eng::LogCapture log;
    // The braces give frame count, seconds per frame and output file. The recorder has no pixels
    // to save, so the run reports failure, yet all 30 frames still tick.
    EXPECT_FALSE(eng::RunHeadless(loop, recorder, {30, 1.0 / 60, "/tmp/unused.png"})) << "no pixels to write";
    EXPECT_EQ(recorder.FramesRendered(), 1) << "only the frame written is drawn";
    EXPECT_EQ(recorder.LastList().size(), 1u);
    // The screen takes its size from the renderer, here 960 x 720, not from the 1280 x 720 that
    // the fixture restores.
    EXPECT_EQ(eng::Screen::width(), 960);
    EXPECT_EQ(app.clock().FrameCount(), 30);
    EXPECT_EQ(eng::ActiveRenderer(), nullptr) << "the run does not leave its renderer behind";

    test::TempTree tree;
    const auto file = tree.Root() / "last.png";
    eng::SoftwareRenderer canvas(1280, 720);
    ASSERT_TRUE(eng::RunHeadless(loop, canvas, {2, 1.0 / 60, file.string()}));
    EXPECT_TRUE(std::filesystem::exists(file));
    // At 1280 x 720 one canvas unit is one pixel, so the 100-unit box covers x 590 to 690 and y
    // 310 to 410, with this pixel at its centre.
    EXPECT_TRUE(eng::testing::Near(canvas.PixelAt(640, 360), 255, 0, 0));
}

// Remembers which frame's list it was asked to write.
class CapturingRenderer final : public eng::Renderer {
public:
    void Render(const eng::DrawList& list) override {
        last = list.empty() ? "" : list[0].sprite.sprite;
        ++renders;
    }
    bool SaveScreenshot(const std::string&) override {
        // Saves the name from the latest Render call, so a capture made without drawing its own
        // frame first would show up as an older name.
        saved.push_back(last);
        return true;
    }
    int PixelWidth() const override { return 1280; }
    int PixelHeight() const override { return 720; }
    std::string last;
    std::vector<std::string> saved;
    int renders = 0;
};

// Captures the screen in its update of one frame, as game code may.
class CaptureAtFrame final : public eng::Component {
public:
    int frame = 0;
    void Update() override {
        if (eng::Time::frameCount() == frame) eng::CaptureScreenToPng("/tmp/unused.png");
    }
};

TEST_F(FrameLoopTest, ALongHeadlessRunDrawsOnlyTheFramesItCaptures) {
    FrameLoop loop(app);
    // Puts the clock's frame number into the sprite name, which lets the renderer report which
    // frame it was given.
    loop.SetDrawListSource([&](eng::DrawList& list) {
        list.push_back(eng::testing::SpriteCmd("frame" + std::to_string(app.clock().FrameCount()),
                                               eng::testing::CanvasBox(0, 0, 1, 1)));
    });
    eng::Node::Create("camera")->AddComponent<CaptureAtFrame>()->frame = 100;
    CapturingRenderer renderer;
    ASSERT_TRUE(eng::RunHeadless(loop, renderer, {3600, 1.0 / 60, "last.png"}));
    EXPECT_EQ(app.clock().FrameCount(), 3600);
    EXPECT_EQ(renderer.renders, 2) << "the captured frame and the last one";
    // The capture is asked for during the update of frame 100 and the saved name is also frame100,
    // so the picture shows the frame that asked, not the one before.
    EXPECT_EQ(renderer.saved, (std::vector<std::string>{"frame100", "frame3600"}));
    EXPECT_EQ(loop.LastDrawList()[0].sprite.sprite, "frame3600");

    // Outside a headless run every frame is drawn again.
    loop.SetRenderer(&renderer);
    loop.Step(0.01);
    loop.Step(0.01);
    // Two renders from the headless run plus one for each of the two steps.
    EXPECT_EQ(renderer.renders, 4);
    loop.SetRenderer(nullptr);
}

TEST(ApplicationPause, HandlersHearEachChangeOnce) {
    std::vector<bool> heard;
    const uint32_t id = eng::AddPauseHandler([&](bool paused) { heard.push_back(paused); });
    // Declared before the handler is added because the lambda reads it by reference; the id is
    // known only once AddPauseHandler returns. The handler then removes itself while it is being
    // called, so removal during a notification has to work.
    uint32_t once = 0;
    once = eng::AddPauseHandler([&](bool) { eng::RemovePauseHandler(once); });
    eng::ReportApplicationPause(true);
    // Reporting the same state again is not a change, so heard gets no second true.
    eng::ReportApplicationPause(true);
    EXPECT_TRUE(eng::ApplicationPaused());
    eng::ReportApplicationPause(false);
    eng::RemovePauseHandler(id);
    eng::ReportApplicationPause(true);
    // The first handler is already removed, so heard stays at true, false. Ending on false also
    // leaves the global pause state off for later tests.
    eng::ReportApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
