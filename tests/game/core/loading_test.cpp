// The loading curtain on the simulated clock: the leaving half (fade in, hold,
// load), the arriving half (hold, fade out, gone), the blink that covers a
// change inside one scene, a load asked twice, a scene that cannot load and a
// template that cannot be made.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "game/core/loading.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace {

class LoadingTest : public test::GameTest {
protected:
    void SetUp() override {
        // One frame is 10 ms, so the times below land on whole frames: RunSeconds(0.01) is a
        // single frame.
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        for (const char* name : {"Start", "Main", "game"}) {
            eng::Scenes::Register(name, [this, name](eng::Scene&) {
                ++builds[name];
                eng::Node::CreateRect("Canvas");
            });
        }
        ASSERT_TRUE(eng::Scenes::Load("Start"));
        // Loading "Start" went through the counting builder too; the clear leaves only the builds
        // that a test causes.
        builds.clear();
    }

    // Looked up on each call, because a scene change replaces the Canvas along with its scene.
    static eng::Node* Canvas() { return eng::Scenes::Active().FindRoot("Canvas"); }
    Loading* MakeCurtain() {
        Loading* curtain = Loading::Create(Canvas());
        // EXPECT, since ASSERT works only in functions that return void; a null curtain is still
        // returned.
        EXPECT_NE(curtain, nullptr);
        return curtain;
    }
    static float Alpha(const Loading* curtain) { return curtain->GetComponent<eng::CanvasGroup>()->Alpha(); }
    static eng::Node* Logo(const Loading* curtain) { return curtain->GetNode()->FindChild("logo"); }
    // Rounds to the nearest frame. A quotient such as 0.29 / 0.01 can come out a hair below 29,
    // and the cast alone would cut it to 28.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    std::string Active() const { return eng::Scenes::Active().Name(); }

    std::map<std::string, int> builds;
    eng::LogCapture log{true};
    eng::App app;
};

TEST_F(LoadingTest, LoadSceneFadesInHoldsAndThenReplacesTheScene) {
    Loading* curtain = MakeCurtain();
    // The handle turns false once the node is destroyed, whereas the plain `curtain` pointer says
    // nothing and must not be used after that.
    eng::Handle<eng::Node> node = curtain->GetNode();
    curtain->LoadScene("game", true);
    EXPECT_EQ(curtain->sceneName, "game");
    EXPECT_FLOAT_EQ(Alpha(curtain), 0) << "the curtain starts clear";
    EXPECT_EQ(Logo(curtain)->LocalScale(), eng::Vec3(0, 0, 1));

    // Halfway through the 0.3 s fade. The wide bounds leave the shape of the fade open.
    RunSeconds(0.15);
    EXPECT_GT(Alpha(curtain), 0.1f);
    EXPECT_LT(Alpha(curtain), 0.9f);
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(Alpha(curtain), 1) << "opaque at 0.3 s";
    EXPECT_NEAR(Logo(curtain)->LocalScale().x, 1.1f, 1e-4) << "the logo pops in 0.1 s after the call";

    // 0.15 + 0.15 + 0.19 = 0.49 s, one frame before the load.
    RunSeconds(0.19);
    EXPECT_EQ(Active(), "Start") << "the hold lasts until 0.5 s";
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(Alpha(curtain), 1);
    RunSeconds(0.01);
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(builds["game"], 1);
    EXPECT_FALSE(node) << "the curtain goes with the old scene";
}

TEST_F(LoadingTest, LoadSceneWithoutFlagLeavesAnOpaqueCurtainAndTheSceneAlone) {
    eng::Screen::SetSize(2400, 1080);  // wide: the logo takes the fit, 0.8
    Loading* curtain = MakeCurtain();
    curtain->LoadScene("Main", false);
    RunSeconds(0.3);
    // The pop goes past the resting size by a tenth: 0.8 x 1.1 = 0.88 at 0.3 s, then back to 0.8.
    EXPECT_NEAR(Logo(curtain)->LocalScale().x, 0.88f, 1e-4);
    RunSeconds(3);
    EXPECT_EQ(Active(), "Start");
    EXPECT_TRUE(builds.empty());
    EXPECT_FLOAT_EQ(Alpha(curtain), 1);
    EXPECT_NEAR(Logo(curtain)->LocalScale().x, 0.8f, 1e-4);
    EXPECT_EQ(curtain->sceneName, "Main");
}

TEST_F(LoadingTest, ALoadAskedTwiceLoadsOnce) {
    // Twice on one curtain: the first request stands and the scene is built once.
    Loading* curtain = MakeCurtain();
    curtain->LoadScene("game", true);
    RunSeconds(0.2);
    const float alpha = Alpha(curtain);
    // Comes in mid-fade, at 0.2 s. The request is ignored as a whole: name, alpha and due time
    // stay those of the first.
    curtain->LoadScene("Main", true);
    EXPECT_EQ(curtain->sceneName, "game");
    EXPECT_FLOAT_EQ(Alpha(curtain), alpha) << "no jump back to clear";
    RunSeconds(0.29);
    EXPECT_EQ(Active(), "Start");
    RunSeconds(0.01);
    EXPECT_EQ(Active(), "game") << "0.5 s after the first request";
    RunSeconds(1);
    EXPECT_EQ(builds, (std::map<std::string, int>{{"game", 1}}));

    // A double tap: two curtains a frame apart; the first load takes the second curtain with it.
    builds.clear();
    MakeCurtain()->LoadScene("Main", true);
    // One frame apart, the second curtain would load at 0.51 s, but it hangs under the Canvas that
    // goes away at 0.5 s.
    app.RunFrames(1);
    MakeCurtain()->LoadScene("Main", true);
    RunSeconds(2);
    EXPECT_EQ(builds, (std::map<std::string, int>{{"Main", 1}}));
}

TEST_F(LoadingTest, ASceneThatCannotLoadLiftsTheCurtainAgain) {
    Loading* curtain = MakeCurtain();
    eng::Handle<eng::Node> node = curtain->GetNode();
    curtain->LoadScene("Nowhere", true);
    RunSeconds(0.5);
    EXPECT_EQ(Active(), "Start");
    EXPECT_TRUE(node);
    // The load failed at 0.5 s and the fade starts then, without the 0.2 s hold of Hide: at 0.79 s
    // it is nearly done, at 0.81 s the node is gone. With the hold it would last until 1.0 s.
    RunSeconds(0.29);
    ASSERT_TRUE(node);
    EXPECT_LT(Alpha(curtain), 0.5f);
    RunSeconds(0.02);
    EXPECT_FALSE(node) << "the screen is usable again";
}

TEST_F(LoadingTest, HideHoldsTheOpaqueCurtainThenFadesItOutAndDestroysIt) {
    struct Case {
        int width, height;
        float logo;
    };
    // The logo shrinks on the screen wider than 16:9 and is not enlarged on the narrower one:
    // (1280 / 720) / (2400 / 1080) = 0.8, while 1024 x 768 stays at 1.
    for (const Case c : {Case{1280, 720, 1}, Case{2400, 1080, 0.8f}, Case{1024, 768, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        eng::Screen::SetSize(c.width, c.height);
        Loading* curtain = MakeCurtain();
        eng::Handle<eng::Node> node = curtain->GetNode();
        curtain->Hide();
        EXPECT_FLOAT_EQ(Alpha(curtain), 1) << "the template is opaque";
        EXPECT_NEAR(Logo(curtain)->LocalScale().x, c.logo, 1e-6);
        RunSeconds(0.2);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(Alpha(curtain), 1);
        // 0.35 s is the middle of the fade, which runs from 0.2 to 0.5 s.
        RunSeconds(0.15);
        EXPECT_GT(Alpha(curtain), 0.1f);
        EXPECT_LT(Alpha(curtain), 0.9f);
        RunSeconds(0.14);
        ASSERT_TRUE(node);
        RunSeconds(0.01);
        EXPECT_FALSE(node) << "gone 0.5 s after the call";
    }
}

TEST_F(LoadingTest, ShowAndHideCoversTheScreenFromPointTwoToPointFiveAndIsGoneAtPointSeven) {
    Loading* curtain = MakeCurtain();
    eng::Handle<eng::Node> node = curtain->GetNode();
    curtain->ShowAndHide();
    EXPECT_FLOAT_EQ(Alpha(curtain), 0);
    RunSeconds(0.1);
    EXPECT_GT(Alpha(curtain), 0.1f);
    EXPECT_LT(Alpha(curtain), 0.9f);
    // The first pass starts at 0.1 s, so after each step `t` is the time since the call.
    for (double t : {0.2, 0.3, 0.4, 0.5}) {
        RunSeconds(0.1);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(Alpha(curtain), 1) << "at " << t << " s";
    }
    RunSeconds(0.1);
    ASSERT_TRUE(node);
    EXPECT_GT(Alpha(curtain), 0.1f);
    EXPECT_LT(Alpha(curtain), 0.9f);
    RunSeconds(0.09);
    ASSERT_TRUE(node);
    RunSeconds(0.01);
    EXPECT_FALSE(node);
    EXPECT_EQ(Active(), "Start") << "no scene change";
    EXPECT_TRUE(builds.empty());
}

TEST_F(LoadingTest, ChangeSceneWithoutACurtainTemplateStillChangesTheScene) {
    // Cut off in mid-object, the template cannot be parsed, so no curtain is made and the scene
    // changes at once.
    Tree().Write("assets/Prefabs/Loading.prefab.json", "{\"name\": ");
    UseAssetsFrom(Tree().Root() / "assets");
    Loading::ChangeScene(Canvas(), "Main");
    EXPECT_EQ(Active(), "Main");
    EXPECT_TRUE(log.Contains("loading curtain: \"Prefabs/Loading\" cannot be made"));

    // With the game's template the change waits for the curtain.
    UseAssetsFrom(eng::DefaultAssetRoot());
    Loading::ChangeScene(Canvas(), "game");
    EXPECT_EQ(Active(), "Main");
    RunSeconds(0.5);
    EXPECT_EQ(Active(), "game");
}

}  // namespace
