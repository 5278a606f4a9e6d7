// Scenes by name: load now, load at the end of a frame, background loads, kept nodes.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

class SceneManagerTest : public EngineTest {
protected:
    // Registering only stores the builders; each one runs when its scene is loaded. Capturing
    // `name` by value copies a pointer to a string literal, which stays valid after the loop.
    void SetUp() override {
        for (const char* name : {"Start", "Main", "game"}) {
            Scenes::Register(name, [this, name](Scene& scene) {
                log.push_back(std::string("build ") + name + " into " + scene.Name());
                Node* root = Node::Create(std::string(name) + "Root");
                root->AddComponent<Recorder>(&log, name);
            });
        }
    }
};

TEST_F(SceneManagerTest, LoadTearsTheOldSceneDownBeforeBuildingTheNewOne) {
    ASSERT_TRUE(Scenes::Load("Start"));
    EXPECT_EQ(Scenes::Active().Name(), "Start");
    Node* startRoot = Node::FindGlobal("StartRoot");
    ASSERT_NE(startRoot, nullptr);
    bool tweenEnded = false;
    // The tween lasts a full second, so it is still running when the next load removes its target.
    Tweens::ScaleTo(startRoot, 2.0f, 1.0f).OnKill([&] { tweenEnded = true; });
    log.clear();

    ASSERT_TRUE(Scenes::Load("Main"));
    // Outside a frame the load happens inside the call: the old scene's hooks finish before the
    // new builder runs, and no tick is needed.
    EXPECT_EQ(log, (Log{"Start:OnDisable", "Start:OnDestroy", "build Main into Main", "Main:Awake", "Main:OnEnable"}));
    EXPECT_EQ(Node::FindGlobal("StartRoot"), nullptr);
    EXPECT_EQ(Tweens::LiveCount(), 0u);
    app.RunFrames(2);
    // As with a plain destroy, a tween that loses its target to a scene change is dropped without
    // calling OnKill.
    EXPECT_FALSE(tweenEnded);
}

TEST_F(SceneManagerTest, LoadDuringAFrameTakesEffectAtItsEnd) {
    Scenes::Load("Start");
    struct Loader : Component {
        void Update() override {
            if (!asked) {
                asked = true;
                // Called from within Update, so the load is put off; otherwise this component
                // would be freed while its own method is still running.
                Scenes::Load("game");
                stillThere = Node::FindGlobal("StartRoot") != nullptr;
            }
        }
        bool asked = false, stillThere = false;
    };
    auto* loader = Node::FindGlobal("StartRoot")->AddComponent<Loader>();
    Handle<Loader> h = loader;
    app.Tick(0.01);
    // By the end of that same tick the old scene is gone, and the loader with it.
    EXPECT_FALSE(h);
    EXPECT_EQ(Scenes::Active().Name(), "game");
    EXPECT_NE(Node::FindGlobal("gameRoot"), nullptr);
}

TEST_F(SceneManagerTest, KeptNodesSurviveLoads) {
    Scenes::Load("Start");
    Node* audio = Node::Create("audioPlayObject");
    Node* child = Node::Create("source", audio);
    // Keeping a child keeps the whole tree it belongs to: its root moves to the kept scene, as the
    // GetScene check below shows.
    DontDestroyOnLoad(child);  // keeps its root
    auto* r = audio->AddComponent<Recorder>(&log, "audio");
    Scenes::Load("Main");
    EXPECT_EQ(Node::FindGlobal("audioPlayObject"), audio);
    EXPECT_EQ(audio->GetScene(), &app.scenes().KeptScene());
    app.Tick(0.01);
    // Kept nodes still take part in the frame, and the move to another scene does not make them
    // update twice.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedAndTheSceneStays) {
    Scenes::Load("Start");
    LogCapture capture;
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
    EXPECT_EQ(Scenes::Active().Name(), "Start");
    // Each of the two refused calls logs the unknown name once.
    EXPECT_EQ(capture.Count("Nowhere"), 2u);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Scenes::Load("Start");
    // Loading fills the range from 0 to 0.9 in equal steps, so four frames give 0.9 / 4 = 0.225
    // per tick. The remaining tenth is left for the activation.
    app.scenes().SetAsyncLoadFrames(4);
    auto op = Scenes::LoadAsync("Main");
    ASSERT_NE(op, nullptr);
    // Set before the first tick, so that the load stops at 0.9 and does not switch scenes on its
    // own.
    op->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    std::vector<float> seen;
    // Two ticks more than the load needs, to show that the progress holds at 0.9.
    for (int i = 0; i < 6; ++i) {
        app.Tick(0.01);
        seen.push_back(op->Progress());
    }
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << "frame " << i + 1;
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes::Active().Name(), "Start");

    op->SetAllowActivation(true);
    app.Tick(0.01);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Scenes::Active().Name(), "Main");
    EXPECT_NE(Node::FindGlobal("MainRoot"), nullptr);
}

TEST_F(SceneManagerTest, ALoadNowReplacesAPendingBackgroundLoad) {
    Scenes::Load("Start");
    auto op = Scenes::LoadAsync("Main");
    // Keeps the background load pending, so that there is something for the direct load to
    // replace.
    op->SetAllowActivation(false);
    app.Tick(0.01);
    LogCapture capture;
    Scenes::Load("game");
    EXPECT_TRUE(op->IsCancelled());
    // Allowing activation after the cancel must not bring the replaced scene back, so "game" is
    // still active two frames later.
    op->SetAllowActivation(true);
    app.RunFrames(2);
    EXPECT_EQ(Scenes::Active().Name(), "game");
    EXPECT_TRUE(capture.Contains("replaced"));
}

}  // namespace
}  // namespace eng::testing
