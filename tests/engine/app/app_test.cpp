// The headless app: the order of one frame, running until idle, global access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// Writes a line for each frame phase it sees. The log has to outlive the component, because
// OnDestroy still writes to it when the app is torn down.
class Phases : public Component {
public:
    explicit Phases(Log* out) : out_(out) {}
    // Waits before it writes, so the first entry comes from a resumed wait and not from
    // StartCoroutine.
    Routine NextFrames() {
        for (;;) {
            co_await NextFrame();
            out_->push_back("routine");
        }
    }
    Routine EndOfFrames() {
        for (;;) {
            co_await EndOfFrame();
            out_->push_back("end of frame");
        }
    }

protected:
    void Start() override { out_->push_back("start"); }
    void Update() override { out_->push_back("update"); }
    void LateUpdate() override { out_->push_back("late update"); }
    void OnDestroy() override { out_->push_back("destroy"); }

private:
    Log* out_;
};

class AppTest : public EngineTest {};

TEST_F(AppTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    app.AddInputHook([this] { log.push_back("input"); });
    Node* n = Node::Create("phases");
    auto* p = n->AddComponent<Phases>(&log);
    p->StartCoroutine(p->NextFrames());
    p->StartCoroutine(p->EndOfFrames());
    // A first delay of zero makes the timer due in the very first frame, while the 1 s repeat
    // keeps it from firing twice in the 10 ms tick.
    p->InvokeRepeating("timer", 0.0f, 1.0f, [this] { log.push_back("timer"); });
    Node* t = Node::Create("tweened");
    Tweens::To<float>([] { return 0.0f; }, [this](float) { log.push_back("tween"); }, 1.0f, 1.0f).SetTarget(t);
    Scenes::Register("next", [this](Scene&) { log.push_back("next scene"); });
    // Asks for the destroy and the scene load during late update. Both entries still come after
    // "end of frame", which shows the requests are held until the frame's other work is done,
    // destruction first.
    struct Trigger : Component {
        void LateUpdate() override {
            Destroy(GetNode());
            Scenes::Load("next");
        }
    };
    n->AddComponent<Trigger>();
    app.Tick(0.01);
    EXPECT_EQ(log,
              (Log{"input", "timer", "routine", "start", "update", "tween", "late update", "end of frame", "destroy",
                   "next scene"}));
}

TEST_F(AppTest, RunUntilIdleStopsWhenNothingFiniteIsLeft) {
    Node* n = Node::Create("n");
    auto* c = n->AddComponent<Phases>(&log);
    Tweens::MoveLocalX(n, 10, 0.3f);
    c->Invoke("later", 0.5f, [] {});
    c->InvokeRepeating("clock", 1.0f, 1.0f, [] {});  // repeats do not count
    Tweens::ScaleTo(n, 2.0f, 0.5f).SetLoops(-1);     // nor do endless tweens
    EXPECT_FALSE(app.IsIdle());
    // The last finite work is the call due at 0.5 s, which takes 50 frames of 10 ms, well within
    // the limit of 100. The 0.3 s move ends earlier.
    EXPECT_TRUE(app.RunUntilIdle(100));
    EXPECT_NEAR(Time::time(), 0.5, 1e-9);
    // Nothing finite is left, so this returns at once and the frame count below stays at 50.
    EXPECT_TRUE(app.RunUntilIdle(10));
    EXPECT_EQ(Time::frameCount(), 50);

    // An extra condition, and the frame limit.
    int frames = 0;
    c->InvokeRepeating("count", 0.0f, 0.01f, [&] { ++frames; });
    EXPECT_TRUE(app.RunUntilIdle(100, [&] { return frames >= 5; }));
    // A condition that does not come true uses up the 3 frames, and the result is false even
    // though the app is otherwise idle.
    EXPECT_FALSE(app.RunUntilIdle(3, [] { return false; }));
    EXPECT_FALSE(app.RunUntil([] { return false; }, 3));
}

TEST_F(AppTest, FacadesReachTheCurrentApp) {
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(app.clock().TargetFrameRate(), 60);
    {
        // Constructing an app makes it the current one, and its destruction at the end of this
        // scope hands that role back to the outer app, whose nodes were kept apart.
        App inner;
        EXPECT_EQ(&App::Current(), &inner);
        EXPECT_EQ(Time::targetFrameRate(), -1) << "a fresh app starts fresh";
        Node::Create("inner");
        EXPECT_NE(Node::FindGlobal("inner"), nullptr);
    }
    EXPECT_EQ(&App::Current(), &app);
    EXPECT_EQ(Node::FindGlobal("inner"), nullptr);
}

TEST_F(AppTest, ClockKeepsExactTicksAndRefusesBadDeltas) {
    for (int i = 0; i < 3; ++i) app.Tick(1.0 / 60.0);
    // 1/60 s is 16,666.67 microseconds and is rounded to 16,667 for each frame, so three frames
    // make 50,001 ticks.
    EXPECT_EQ(Time::ticks(), 3 * 16667);
    app.Tick(-1.0);
    app.Tick(std::nan(""));
    EXPECT_EQ(Time::ticks(), 3 * 16667);
    // The negative and NaN deltas move no time but still count as frames: 3 + 2 = 5.
    EXPECT_EQ(Time::frameCount(), 5);
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(AppTest, TickInsideAFrameIsRefused) {
    LogCapture capture;
    // The nested Tick comes from a timer, so it runs while the outer frame is in progress. It is
    // refused with a log line and adds nothing to the frame count.
    Node::Create("n")->AddComponent<Phases>(&log)->Invoke("nested", 0.0f, [this] { app.Tick(0.01); });
    app.RunFrames(2);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_TRUE(capture.Contains("inside a frame"));
}

TEST_F(AppTest, AnExceptionInGameCodeIsLoggedAndStopsOnlyThatCallback) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("update broke"); }
    };
    LogCapture capture;
    Node* n = Node::Create("n");
    n->AddComponent<Faulty>();
    auto* p = n->AddComponent<Phases>(&log);
    int repeats = 0;
    p->InvokeRepeating("flaky", 0.0f, 0.01f, [&] {
        ++repeats;
        throw std::logic_error("call broke");
    });
    Tweens::DelayedCall(0.01f, [] { throw std::runtime_error("tween broke"); });
    Tweens::MoveLocalX(n, 5, 0.05f);  // other tweens go on
    app.RunFrames(5);
    // Five frames make six calls because the first one, ending at 10 ms, covers the calls due at 0
    // and at 10 ms. Throwing does not cancel the repeat.
    EXPECT_EQ(repeats, 6);  // due at 0, 10, ... 50 ms
    // Faulty sits on the same node and throws in its Update, yet the component after it is still
    // updated in all five frames.
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 5);
    EXPECT_EQ(n->LocalPosition().x, 5);
    EXPECT_TRUE(capture.Contains("update broke"));
    EXPECT_TRUE(capture.Contains("call broke"));
    EXPECT_TRUE(capture.Contains("tween broke"));
    // The frame flag has to be cleared even when callbacks throw, or later ticks would be refused
    // as nested.
    EXPECT_FALSE(app.InFrame());
}

TEST_F(AppTest, TheAppsEndRunsDestroyHooksAndFreesEverything) {
    // Taken while the fixture's app is alive, so the comparison covers just what the inner app
    // creates.
    const size_t before = Object::LiveCount();
    Log hooks;
    {
        App other;
        Node* n = Node::Create("n");
        n->AddComponent<Phases>(&hooks);
        DontDestroyOnLoad(Node::Create("kept"));
        Tweens::MoveLocalX(n, 1, 10.0f);
    }
    // No frame was run, so there is no "start" entry, but the destroy hook still runs. The live
    // count below also covers the node marked DontDestroyOnLoad and the unfinished tween.
    EXPECT_EQ(hooks, (Log{"destroy"}));
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace eng::testing
