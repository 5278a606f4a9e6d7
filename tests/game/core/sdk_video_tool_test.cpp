// The in-level video button in the level scene: taps count only while the
// board accepts input; a completed video hides the button and runs its
// reward 0.02 s later, a closed one leaves it showing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/video_tool.h"
#include "game/game_registration.h"
#include "game/match3/game_control.h"
#include "support/game_test.h"

namespace {

// Plays the level scene against a scripted host and follows one rewarded-video request from the
// tap to its answer. A test picks the host's answer with UseHost(), loads the level with
// PlayAndShowButton(), taps through OnVideoClick() and then steps simulated time. The input hook
// set in SetUp() moves the host's clock by the app's own step and drains its messages, so answers
// arrive in step with the frames. Results are read from the host's call list, the rewards counter
// and the button's active flag.
class VideoToolTest : public test::GameTest {
protected:
    void SetUp() override {
        UseAssetsFrom(std::filesystem::path(M3_FIXTURES) / "levels" / "scene");
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        ASSERT_GE(eng::RegisterSceneFiles(), 1);
        app.AddInputHook([this] {
            eng::TheHost().Update(app.FixedDelta());
            eng::TheHost().Messages().Drain();
        });
    }
    // The reply is sent to SDKInterFaceTool 1.0 s after showRewardVideoAd is called. The host has
    // to be set before initAdSDK(), so that the start-up runs against the scripted one.
    void UseHost(const std::string& reply) {
        eng::HostScript script;
        script.replies["showRewardVideoAd"] = {{"SDKInterFaceTool", reply, ""}, 1.0};
        host = std::make_shared<eng::ScriptedHost>(std::move(script));
        eng::SetHost(host);
        SDKApiToolClass::Instance().initAdSDK();
    }
    // Waits until the level has set ControlTouch, because taps made earlier do not count. The null
    // test comes first since gameControl may not be set in the first frames. The callback is
    // replaced by a counter, so a test sees how often the reward ran.
    VideoTool* PlayAndShowButton() {
        SaveManager::Instance().GetWalletData().gameLevel = 8;
        EXPECT_TRUE(eng::Scenes::Load("game"));
        EXPECT_TRUE(
            app.RunUntil([] { return GameControl::gameControl && GameControl::gameControl->ControlTouch; }, 60 * 30));
        eng::Node* button = GameControl::gameControl->m_videoTool.Get();
        button->SetActive(true);
        auto* tool = button->GetComponent<VideoTool>();
        tool->callback = [this] { ++rewards; };
        return tool;
    }
    std::vector<std::string> Calls(const std::string& method) const {
        std::vector<std::string> out;
        for (const eng::HostCall& call : host->Calls())
            if (call.method == method) out.push_back(eng::DescribeHostCall(call));
        return out;
    }
    // Adding 0.5 rounds to the nearest frame; a bare cast would lose a frame when the division
    // lands just below a whole number.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }

    eng::LogCapture log{true};
    eng::App app;
    std::shared_ptr<eng::ScriptedHost> host;
    int rewards = 0;
};

TEST_F(VideoToolTest, ACompletedVideoHidesTheButtonAndGrantsTheFlySpecialAfterAMoment) {
    UseHost("onCompleteCallBack");
    VideoTool* tool = PlayAndShowButton();

    GameControl::gameControl->ControlTouch = false;  // a move holds the board
    tool->OnVideoClick();
    EXPECT_TRUE(Calls("showRewardVideoAd").empty());
    GameControl::gameControl->ControlTouch = true;

    tool->OnVideoClick();
    EXPECT_EQ(Calls("showRewardVideoAd"), std::vector<std::string>{"showRewardVideoAd(airplane)"});
    EXPECT_EQ(Calls("UmEvent"), std::vector<std::string>{"UmEvent(game_color_ad_click)"});
    // These 100 frames only bring the clock to the answer's 1.0 s; the 5 frames run further down
    // cover the 0.02 s wait.
    RunSeconds(1.0);
    EXPECT_EQ(rewards, 0) << "the reward waits 0.02 s after the answer";
    EXPECT_TRUE(tool->GetNode()->ActiveSelf());
    RunSeconds(0.05);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(tool->GetNode()->ActiveSelf());
    EXPECT_EQ(Calls("UmEvent").back(), "UmEvent(game_color_ad_get)");
}

TEST_F(VideoToolTest, AClosedVideoLeavesTheButtonShowing) {
    UseHost("onCloseCallBack");
    VideoTool* tool = PlayAndShowButton();
    tool->OnVideoClick();
    // Runs well past 1.02 s, so a count of 0 means no reward was given, not that it was still
    // waiting.
    RunSeconds(1.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(tool->GetNode()->ActiveSelf());
    EXPECT_EQ(eng::Node::FindGlobal("Canvas/buyLoad"), nullptr);
}

}  // namespace
