// Named delayed and repeating calls: ordering within a tick, next-tick zero
// delays, catch-up, cancelling, ownership.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Checks delayed and repeating calls that a component schedules by name, on a timeline that tweens
// and routines use as well. The tests schedule calls on a Caller, advance the app by ticks of a
// known length, and compare what was logged or counted. A call runs in the first frame whose end
// reaches its due time, so the expected values come from the due time and the frame length
// together. Cancelling, destroying the owner and the time scale are checked through the same
// steps.
class Caller : public Component {};

class SchedulerTest : public EngineTest {
protected:
    Caller* MakeCaller(const char* name = "caller") { return Node::Create(name)->AddComponent<Caller>(); }
    // Makes a callback that logs the label with the current time in whole milliseconds; adding 0.5
    // before the cast rounds to the nearest. The time is that of the running frame, not the due
    // time, so a call due at 21 ms logs 30.
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s + "@" + std::to_string(static_cast<int>(Now() * 1000 + 0.5))); };
    }
};

TEST_F(SchedulerTest, SameTickCallsFireInDueOrderThenCreationOrder) {
    Caller* c = MakeCaller();
    // All fall due inside the frame ending at 30 ms.
    c->Invoke("late", 0.025f, Note("late"));
    c->Invoke("early", 0.021f, Note("early"));
    c->Invoke("tieA", 0.023f, Note("tieA"));
    c->Invoke("tieB", 0.023f, Note("tieB"));
    // Two frames end at 20 ms, just before the earliest call. The third covers all four.
    RunSeconds(0.02);
    EXPECT_TRUE(log.empty());
    RunSeconds(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"early@30", "tieA@30", "tieB@30", "late@30"}));
}

TEST_F(SchedulerTest, NamedCallsAndTweenCallbacksShareOneOrder) {
    // A tween ending at 0.2 s made before a call due at 0.2 s runs first; a
    // call due earlier in the same frame runs before both.
    app.SetFixedDelta(0.05);
    Caller* c = MakeCaller();
    Node* piece = Node::Create("piece");
    Tweens::MoveLocalBy(piece, {0, -80, 0}, 0.2f).OnComplete([this] { log.push_back("landed"); });
    c->Invoke("settle", 0.2f, [this] { log.push_back("settle"); });
    c->Invoke("before", 0.16f, [this] { log.push_back("before"); });
    // Three frames reach 0.15 s, short of the earliest call at 0.16 s. The fourth ends at 0.2 s
    // and covers all three callbacks.
    app.RunFrames(3);
    EXPECT_TRUE(log.empty());
    app.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "landed", "settle"}));
}

TEST_F(SchedulerTest, ZeroDelayFiresOnTheNextTickNeverInside) {
    Caller* c = MakeCaller();
    bool inside = true;
    // The callback reads the flag when it runs. Had Invoke called it directly, the flag would
    // still be true and the log would say re-entrant.
    c->Invoke("now", 0.0f, [&] { log.push_back(inside ? "re-entrant" : "next tick"); });
    inside = false;
    EXPECT_TRUE(log.empty());
    app.Tick(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"next tick"}));

    // From inside a firing call, a zero delay also waits for the next tick.
    log.clear();
    c->Invoke("outer", 0.0f, [&] {
        log.push_back("outer");
        c->Invoke("inner", 0.0f, [&] { log.push_back("inner"); });
    });
    app.Tick(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    app.Tick(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, DelaysStartedInsideACallCountFromItsDueTime) {
    // 0.1 + 0.1 s chains stay exact whatever the frame length.
    app.SetFixedDelta(0.03);
    Caller* c = MakeCaller();
    std::vector<int64_t> dues;
    c->Invoke("a", 0.1f, [&] {
        dues.push_back(Time::ticks());
        c->Invoke("b", 0.1f, [&] { dues.push_back(Time::ticks()); });
    });
    // Frames end at multiples of 0.03 s, so the call due at 0.1 s runs at 0.12 s. The second is
    // due at 0.1 + 0.1 = 0.2 s and runs at 0.21 s. Counted from the frame time it would be due at
    // 0.22 s and run at 0.24 s.
    app.RunFrames(10);
    ASSERT_EQ(dues.size(), 2u);
    EXPECT_EQ(dues[0], 120000);  // the frame that covers 0.1 s
    EXPECT_EQ(dues[1], 210000);  // the frame that covers 0.2 s, not 0.22 s
}

TEST_F(SchedulerTest, RepeatingCallCatchesUpWhenAFrameSpansSeveralPeriods) {
    Caller* c = MakeCaller();
    int calls = 0;
    c->InvokeRepeating("tick", 0.0f, 0.02f, [&] { ++calls; });
    app.Tick(0.01);  // due at 0
    EXPECT_EQ(calls, 1);
    app.Tick(0.1);  // 0.02 .. 0.10: five more
    EXPECT_EQ(calls, 6);
    // The clock is now at 0.115 s and the next call is due at 0.12 s, so nothing runs.
    app.Tick(0.005);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(c->IsInvoking("tick"));
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsPhaseAndCanCancelItselfFromInside) {
    Caller* c = MakeCaller();
    std::vector<int64_t> at;
    c->InvokeRepeating("timer", 1.0f, 1.0f, [&] {
        at.push_back(Time::ticks());
        if (at.size() == 3) c->CancelInvoke("timer");
    });
    app.SetFixedDelta(0.3);
    // Calls due at 1, 2 and 3 s land in the frames ending at 1.2, 2.1 and 3.0 s. The lateness of
    // one call does not carry over: counting from 1.2 s would put the second at 2.4 s. The frames
    // run on to 6 s, so a failed cancel would show up as extra entries.
    app.RunFrames(20);
    EXPECT_EQ(at, (std::vector<int64_t>{1200000, 2100000, 3000000}));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(SchedulerTest, CancelByNameAndCancelAll) {
    Caller* c = MakeCaller();
    c->Invoke("Hide", 0.05f, Note("Hide"));
    c->Invoke("Hide", 0.06f, Note("Hide2"));
    c->Invoke("Show", 0.05f, Note("Show"));
    c->InvokeRepeating("Timer", 0.0f, 0.01f, Note("Timer"));
    EXPECT_TRUE(c->IsInvoking("Hide"));
    // One cancel by name removes both calls named Hide and leaves the others.
    c->CancelInvoke("Hide");
    EXPECT_FALSE(c->IsInvoking("Hide"));
    EXPECT_TRUE(c->IsInvoking("Show"));
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    // Runs past the longest delay of 0.06 s, so a call that survived the cancel would be logged.
    RunSeconds(0.1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, MemberFunctionCallsByName) {
    struct Banner : Component {
        int hidden = 0;
        void Hide() { ++hidden; }
    };
    Banner* b = Node::Create("banner")->AddComponent<Banner>();
    // Takes a member function of the component itself, with no lambda around it.
    b->Invoke("Hide", 2.0f, &Banner::Hide);
    RunSeconds(1.99);
    EXPECT_EQ(b->hidden, 0);
    RunSeconds(0.01);
    EXPECT_EQ(b->hidden, 1);
}

TEST_F(SchedulerTest, CallsDieWithTheirComponentAndKeepRunningWhileInactive) {
    Caller* owner = MakeCaller("owner");
    Caller* other = MakeCaller("other");
    owner->Invoke("a", 0.05f, Note("owner"));
    owner->InvokeRepeating("b", 0.0f, 0.03f, Note("owner-repeat"));  // fires once before the frame ends
    other->Invoke("a", 0.05f, Note("other"));
    other->GetNode()->SetActive(false);
    // The node lives on until the end of the next frame. The repeating call due at 0 therefore
    // still runs at 10 ms, while those due at 30 and 50 ms are gone. The call on the inactive node
    // runs as usual.
    Destroy(owner->GetNode());
    RunSeconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"owner-repeat@10", "other@50"}));
    EXPECT_EQ(app.scheduler().PendingOneShots() + app.scheduler().PendingRepeating(), 0u);
}

TEST_F(SchedulerTest, TimeScaleStretchesScaledTimeOnly) {
    Caller* c = MakeCaller();
    c->Invoke("x", 0.1f, Note("x"));
    Time::SetTimeScale(0.5f);
    // At half speed 0.19 s of real time is 0.095 s of scaled time, just short of the delay. One
    // more frame makes it 0.1 s.
    RunSeconds(0.19);
    EXPECT_TRUE(log.empty());
    RunSeconds(0.01);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.005f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.01f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
    EXPECT_EQ(Time::frameCount(), 20);
}

TEST_F(SchedulerTest, ReArmingEveryFrameKeepsTheTimelineBounded) {
    struct Rearmer : Component {
        Routine Wait() { co_await Seconds(60); }
        RoutineId routine;
    };
    struct Case {
        const char* what;
        std::function<void(Rearmer*)> rearm;
    };
    // Each row cancels a 60 s wait and starts a new one, through a different feature that uses the
    // timeline. In the first frame there is nothing to cancel yet, so cancelling has to work with
    // nothing running too.
    const Case cases[] = {
        {"a named call",
         [](Rearmer* r) {
             r->CancelInvoke("hint");
             r->Invoke("hint", 60.0f, [] {});
         }},
        {"a routine waiting for seconds",
         [](Rearmer* r) {
             r->StopCoroutine(r->routine);
             r->routine = r->StartCoroutine(r->Wait());
         }},
        {"a tween with a completion",
         [](Rearmer* r) {
             Tweens::Kill(r->GetNode());
             Tweens::MoveLocalX(r->GetNode(), 5, 60.0f).OnComplete([] {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = Node::Create("rearmer")->AddComponent<Rearmer>();
        // 600 frames are only 6 s, so no wait ever comes due. If cancelled entries stayed queued
        // until then, hundreds of them would pile up.
        for (int frame = 0; frame < 600; ++frame) {
            c.rearm(r);
            app.Tick(0.01);
        }
        EXPECT_LE(app.timeline().QueuedCount(), 3u);
        Destroy(r->GetNode());
        // Lets the destruction take effect before the next row counts its own entries.
        app.Tick(0.01);
    }
    // Stale entries are dropped, live ones kept: the last call still fires on time.
    Caller* caller = MakeCaller();
    for (int frame = 0; frame < 100; ++frame) {
        caller->CancelInvoke("hint");
        caller->Invoke("hint", 0.5f, Note("hint"));
        // A cancelled call under a new name each frame mixes stale entries in with the live one.
        caller->Invoke("other" + std::to_string(frame), 0.5f, [] {});
        caller->CancelInvoke("other" + std::to_string(frame));
        app.Tick(0.01);
    }
    // The last Invoke came before the last 10 ms tick, so its delay counts from one frame before
    // the present time.
    const int armedAt = static_cast<int>(Now() * 1000 + 0.5) - 10;
    log.clear();
    RunSeconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"hint@" + std::to_string(armedAt + 500)}));
}

}  // namespace
}  // namespace eng::testing
