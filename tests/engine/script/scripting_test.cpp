// Scripted input: the script's lines, and a player driving the real pointer
// routing, keys and screen captures through the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/software_renderer.h"
#include "engine/script/input_script.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/collect_draw_list.h"
#include "tests/engine/res/temp_tree.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

// Checks input scripts from their text to their effect on the UI. The first tests feed text or
// files to the parser and look at the actions or at the fault message. The InputScriptPlay tests
// hand a parsed script to a player, which is called before each frame step with the clock's time
// and queues input that the following step handles. Results are read from probes on the boxes,
// from the key state, from the written image files and from the captured log.
TEST(InputScriptText, ReadsEveryAction) {
    std::string error;
    const auto script = ParseInputScript(
        "# a comment, then a blank line\n"
        "\n"
        "at 0 tap 10 20\n"
        "at 0.5\ttap-object  +3 video \r\n"
        "at 1.25 drag 1 2 3.5 -4\n"
        "at 2 key back\n"
        "at 2 screenshot shots/a b.png\n",
        &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->actions.size(), 5u);
    const auto& a = script->actions;
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[0].verb, ScriptVerb::Tap);
    EXPECT_EQ(a[0].from.y, 20);
    EXPECT_EQ(a[1].verb, ScriptVerb::TapObject);
    EXPECT_EQ(a[1].text, "+3 video");  // names run to the end of the line
    EXPECT_EQ(a[1].seconds, 0.5);
    EXPECT_EQ(a[2].verb, ScriptVerb::Drag);
    EXPECT_EQ(a[2].to.x, 3.5f);
    EXPECT_EQ(a[2].to.y, -4);
    EXPECT_EQ(a[3].verb, ScriptVerb::KeyBack);
    EXPECT_EQ(a[4].verb, ScriptVerb::Screenshot);
    EXPECT_EQ(a[4].text, "shots/a b.png");
    EXPECT_EQ(a[4].line, 7);
}

TEST(InputScriptText, NamesTheLineOfEachFault) {
    struct Case {
        std::string text;
        const char* says;
    };
    // Each expected text is only searched for inside the message, so a row may give just the part
    // that matters to it. Times must not go backwards and must stay within 0 to 1000000, and
    // number words such as nan and inf are refused.
    const std::vector<Case> cases = {
        {"tap 1 2", "line 1: expected \"at SECONDS ACTION\""},
        {"\nat soon tap 1 2", "line 2: \"soon\" is not a time"},
        {"at -1 tap 1 2", "is not a time in seconds"},
        {"at nan tap 1 2", "is not a time in seconds"},
        {"at 2000000 tap 1 2", "from 0 to 1000000"},
        {"at 3 tap 1 2\nat 2 tap 1 2", "line 2: at 2 comes before the line above it"},
        {"at 1", "no action after the time"},
        {"at 1 click 1 2", "unknown action \"click\""},
        {"at 1 tap 1", "tap needs 2 pixel coordinates"},
        {"at 1 tap 1 2 3", "tap takes 2 coordinates, then nothing"},
        {"at 1 tap 1 inf", "\"inf\" is not one"},
        {"at 1 drag 1 2 3", "drag needs 4 pixel coordinates"},
        {"at 1 tap-object   ", "tap-object needs an object name"},
        {"at 1 screenshot", "screenshot needs a file name"},
        {"at 1 key home", "key takes one key name, back"},
        {"at 1 key back now", "key takes one key name, back"},
        {"at 1 tap 1 \x01", "\\x01"},  // the line's bytes are escaped
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScriptText, AFileThatCannotBeReadIsNamed) {
    test::TempTree tree;
    std::string error;
    EXPECT_FALSE(LoadInputScript((tree.Root() / "missing.txt").string(), &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    const std::string bad = tree.Write("bad.txt", "at 1 tap 1 2\nat 2 jump\n").string();
    EXPECT_FALSE(LoadInputScript(bad, &error));
    EXPECT_NE(error.find("bad.txt: line 2: unknown action \"jump\""), std::string::npos) << error;
}

// Fixture that owns the frame loop, the player and the log capture. The player is optional because
// it can only be built once a script has been parsed.
class InputScriptPlay : public UiTest {
protected:
    // Plays `text` through a frame loop until it is done (or `frames` ran).
    void Play(const std::string& text, int frames = 400) {
        std::string error;
        auto script = ParseInputScript(text, &error);
        ASSERT_TRUE(script) << error;
        player.emplace(std::move(*script));
        // The player is given unscaled time, so a changed time scale would not shift the script's
        // times.
        loop.SetBeforeStep([this] { player->BeforeFrame(app.clock().UnscaledNow()); });
        // Steps of 10 ms let the default 400 frames cover 4 seconds of script. The limit keeps a
        // player that never reports being done from hanging the test.
        for (int i = 0; i < frames && !player->Done(); ++i) loop.Step(0.01);
        loop.Step(0.01);  // the last input is handled in the frame after it was queued
    }

    FrameLoop loop{app};
    std::optional<InputScriptPlayer> player;
    LogCapture logs{true};
};

TEST_F(InputScriptPlay, TapsAndDragsGoThroughThePointerRoutingAtTheirTime) {
    Node* left = Box("left", nullptr, {-300, 0}, {200, 200});
    Node* right = Box("right", nullptr, {300, 0}, {200, 200});
    AddProbe(left, "left");
    AddProbe(right, "right");
    // (340, 360) is the left box's centre on the 1280 x 720 screen.
    Play("at 0.2 tap 340 360\nat 0.5 drag 940 360 940 200\n");
    // The tap gives down, up and click. The drag gives down, begin, six drag events, up and end,
    // with no click. The exact count depends on how many moves the player splits a drag into, so
    // changing that split changes this list.
    EXPECT_EQ(log,
              (std::vector<std::string>{"left:down", "left:up", "left:click", "right:down", "right:begin", "right:drag",
                                        "right:drag", "right:drag", "right:drag", "right:drag", "right:drag",
                                        "right:up", "right:end"}));
    EXPECT_TRUE(logs.Contains("input script: line 1: tap at (340, 360)"));
    EXPECT_TRUE(logs.Contains("input script: line 2: drag from (940, 360) to (940, 200)"));
    // Nothing went before its time: the tap's press lands in the frame after 0.2 s.
    EXPECT_GE(app.clock().UnscaledNow(), SecondsToTicks(0.5));
}

TEST_F(InputScriptPlay, ATapDueDuringADragWaitsForIt) {
    Node* left = Box("left", nullptr, {-300, 0}, {200, 200});
    Node* right = Box("right", nullptr, {300, 0}, {200, 200});
    AddProbe(left, "left");
    AddProbe(right, "right");
    // Both actions are due at 0, and the tap may not start while the drag still holds the pointer.
    Play("at 0 drag 340 360 340 300\nat 0 tap 940 360\n");
    ASSERT_GE(log.size(), 3u);
    // Counting from the back leaves the number of drag events open: the log has to finish with the
    // whole tap on the right box.
    EXPECT_EQ(log[log.size() - 3], "right:down");
    EXPECT_EQ(log.back(), "right:click");
    EXPECT_EQ(std::count(log.begin(), log.end(), "left:end"), 1);
}

TEST_F(InputScriptPlay, TapObjectPressesTheFirstActiveVisibleObjectOfThatName) {
    int hiddenTaps = 0, fadedTaps = 0, offTaps = 0, shownTaps = 0;
    // Four boxes share one name, and the first three each fail in a different way: inactive, fully
    // transparent, and off screen at pixel x 640 + 2000 = 2640. Only the last one created may be
    // tapped.
    Node* hidden = Box("OK", nullptr, {0, 200}, {100, 100});
    hidden->AddComponent<ClickProbe>([&] { ++hiddenTaps; });
    hidden->SetActive(false);
    Node* faded = Box("OK", nullptr, {0, 100}, {100, 100});
    faded->AddComponent<ClickProbe>([&] { ++fadedTaps; });
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    Node* off = Box("OK", nullptr, {2000, 0}, {100, 100});
    off->AddComponent<ClickProbe>([&] { ++offTaps; });
    Node* shown = Box("OK", nullptr, {-200, -200}, {100, 100});
    shown->AddComponent<ClickProbe>([&] { ++shownTaps; });
    Play("at 0 tap-object OK\nat 0.1 tap-object Missing\n");
    EXPECT_EQ(shownTaps, 1);
    EXPECT_EQ(hiddenTaps + fadedTaps + offTaps, 0);
    // Canvas y points up and pixel y points down, so (-200, -200) from the centre is the pixel
    // (640 - 200, 360 + 200) = (440, 560).
    EXPECT_TRUE(logs.Contains("line 1: tap-object \"OK\" at (440, 560)")) << logs.Lines().front();
    EXPECT_TRUE(logs.Contains(
        "line 2: tap-object \"Missing\": no active, visible object of that name on screen; nothing tapped"));
}

TEST_F(InputScriptPlay, TheBackKeyIsDownForOneFrame) {
    int downs = 0;
    std::string error;
    auto script = ParseInputScript("at 0.05 key back\n", &error);
    ASSERT_TRUE(script);
    player.emplace(std::move(*script));
    loop.SetBeforeStep([this] { player->BeforeFrame(app.clock().UnscaledNow()); });
    // Stepped by hand rather than through Play, because the key state has to be read after every
    // single frame.
    for (int i = 0; i < 20; ++i) {
        loop.Step(0.01);
        // Adds one for each frame that reports the press, so a press seen in two frames would make
        // the sum 2.
        downs += Keys::GetKeyDown(Key::Back);
        if (Keys::GetKeyDown(Key::Back)) {
            EXPECT_GE(app.clock().UnscaledNow(), SecondsToTicks(0.05));
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(Keys::GetKey(Key::Back));
    EXPECT_TRUE(player->Done());
}

TEST_F(InputScriptPlay, ScreenshotsAreWrittenWhereTheyAreAskedForAndFailuresCounted) {
    test::TempTree tree;
    Box("white", nullptr, {0, 0}, {1280, 720});
    SoftwareRenderer pixels(1280, 720);
    ASSERT_TRUE(pixels.Ok());
    loop.SetDrawListSource(CollectDrawList);
    loop.SetDrawOnDemand(true);
    loop.SetRenderer(&pixels);
    // The space in the name is deliberate input: a screenshot name runs to the end of its line.
    const std::string shot = (tree.Root() / "a shot.png").string();
    // This folder is never created, so the second write has to fail without stopping the script.
    const std::string nowhere = (tree.Root() / "no folder" / "b.png").string();
    Play("at 0.1 screenshot " + shot + "\nat 0.2 screenshot " + nowhere + "\n");
    // The renderer is a local and the loop belongs to the fixture, so it is detached before it
    // goes out of scope and leaves the loop with a dangling pointer.
    loop.SetRenderer(nullptr);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(player->FailedScreenshots(), 1);
    EXPECT_TRUE(logs.Contains("line 2: the screenshot"));
}

}  // namespace
}  // namespace eng::testing
