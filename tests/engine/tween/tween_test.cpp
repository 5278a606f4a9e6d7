// Tweens: kinds reach their ends on time, start values, writers, kills.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/log.h"

#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Checks single tweens by creating them on nodes or plain variables, stepping simulated time and
// comparing values and callback counts at chosen moments. Table-driven tests build each kind
// through a lambda and read it back through another, so one loop covers kinds that write different
// properties. A tween reads its start when it begins, not when it is built, and many expected
// numbers rest on that. Callbacks capture locals by reference, so those locals have to outlive the
// time being run. In-between values are compared with a tolerance, while the landing test demands
// exact floats.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class TweenTest : public EngineTest {
protected:
    // The parent's offset of 100 keeps local and world apart: the node is at local (10, 20, 0) but
    // world (110, 20, 0), so a tween writing in the wrong space misses its expected end.
    void SetUp() override {
        parent = Node::Create("parent");
        parent->SetLocalPosition({100, 0, 0});
        node = Node::Create("node", parent);
        node->SetLocalPosition({10, 20, 0});
    }
    Node* parent = nullptr;
    Node* node = nullptr;
};

TEST_F(TweenTest, EachNodeKindEndsOnItsValueAtItsTime) {
    struct Case {
        const char* what;
        // Returns the handle so that the loop can attach its own OnComplete to whatever kind was
        // built.
        std::function<Tween(Node*)> make;
        std::function<Vec3(Node*)> read;
        Vec3 end;
    };
    auto local = [](Node* n) { return n->LocalPosition(); };
    auto world = [](Node* n) { return n->WorldPosition(); };
    auto scale = [](Node* n) { return n->LocalScale(); };
    auto rotation = [](Node* n) { return Vec3{n->LocalRotation(), 0, 0}; };
    const Case cases[] = {
        {"move local",
         [](Node* n) {
             return Tweens::MoveLocal(n, {1, 2, 3}, 0.2f);
         },
         local,
         {1, 2, 3}},
        {"move local x", [](Node* n) { return Tweens::MoveLocalX(n, 5, 0.2f); }, local, {5, 20, 0}},
        {"move local y", [](Node* n) { return Tweens::MoveLocalY(n, 5, 0.2f); }, local, {10, 5, 0}},
        {"move by",
         [](Node* n) {
             return Tweens::MoveLocalBy(n, {1, -80, 0}, 0.2f);
         },
         local,
         {11, -60, 0}},
        {"move anchored",
         [](Node* n) {
             return Tweens::MoveAnchored(n, {7, 8}, 0.2f);
         },
         local,
         {7, 8, 0}},
        {"move anchored y", [](Node* n) { return Tweens::MoveAnchoredY(n, -50, 0.2f); }, local, {10, -50, 0}},
        {"move anchored by",
         [](Node* n) {
             return Tweens::MoveAnchoredBy(n, {1, 1}, 0.2f);
         },
         local,
         {11, 21, 0}},
        {"move world",
         [](Node* n) {
             return Tweens::MoveWorld(n, {0, 0, 0}, 0.2f);
         },
         world,
         {0, 0, 0}},
        {"move world by",
         [](Node* n) {
             // Relative to the world start of (110, 20, 0), which gives (110, 25, 0). The local
             // start would give (10, 25, 0).
             return Tweens::MoveWorldBy(n, {0, 5, 0}, 0.2f);
         },
         world,
         {110, 25, 0}},
        {"jump local",
         [](Node* n) {
             return Tweens::JumpLocal(n, {50, 20, 0}, 150, 1, 0.2f);
         },
         local,
         {50, 20, 0}},
        {"jump world",
         [](Node* n) {
             return Tweens::JumpWorld(n, {0, 0, 0}, -15, 2, 0.2f);
         },
         world,
         {0, 0, 0}},
        {"scale", [](Node* n) { return Tweens::ScaleTo(n, 0.0f, 0.2f); }, scale, {0, 0, 0}},
        {"scale vector",
         [](Node* n) {
             return Tweens::ScaleTo(n, {1.1f, 1.1f, 1}, 0.2f);
         },
         scale,
         {1.1f, 1.1f, 1}},
        {"scale y", [](Node* n) { return Tweens::ScaleY(n, 0.5f, 0.2f); }, scale, {1, 0.5f, 1}},
        {"rotate past 360", [](Node* n) { return Tweens::RotateTo(n, 720, 0.2f); }, rotation, {720, 0, 0}},
        {"rotate by", [](Node* n) { return Tweens::RotateBy(n, -2880, 0.2f); }, rotation, {-2880, 0, 0}},
        {"shake position", [](Node* n) { return Tweens::ShakePosition(n, 0.2f, 30); }, local, {10, 20, 0}},
        {"shake rotation", [](Node* n) { return Tweens::ShakeRotation(n, 0.2f, 20, 10, 10); }, rotation, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh node for each case, at the same start as the fixture's node, so the relative
        // ends can be written as constants: 10 + 1 and 20 - 80 for "move by".
        Node* n = Node::Create(c.what, parent);
        n->SetLocalPosition({10, 20, 0});
        bool done = false;
        c.make(n).OnComplete([&] { done = true; });
        // One 10 ms frame short of the 0.2 duration, so the pair of checks pins completion to the
        // exact frame rather than to some time before it.
        RunSeconds(0.19);
        EXPECT_FALSE(done) << c.what;
        RunSeconds(0.01);
        EXPECT_TRUE(done) << c.what;
        ExpectNear(c.read(n), c.end, c.what);
    }
}

TEST_F(TweenTest, ValuesInBetweenFollowTheEase) {
    struct Case {
        Ease ease;
        double atHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5},
        {Ease::OutQuad, 0.75},
        {Ease::InQuad, 0.25},
        {Ease::InOutQuad, 0.5},
        {Ease::InSine, 1 - std::cos(0.25 * 3.14159265358979)},
        {Ease::OutSine, std::sin(0.25 * 3.14159265358979)},
        {Ease::InCubic, 0.125},
        {Ease::OutCubic, 0.875},
    };
    for (const Case& c : cases) {
        node->SetLocalPosition({0, 0, 0});
        Tweens::MoveLocalX(node, 100, 0.2f).SetEase(c.ease);
        RunSeconds(0.1);
        EXPECT_NEAR(node->LocalPosition().x, 100 * c.atHalf, 1e-3) << EaseName(c.ease);
        // Lets the tween finish before the next case resets the node; a leftover would go on
        // writing x beside the new one.
        RunSeconds(0.1);
    }
}

TEST_F(TweenTest, BackEasesOvershootByTheirParameter) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7, 1.70158), 1.0);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3, 1.2), 0.0);
    // A larger parameter dips further below zero. On the usual back curve t*t*((s+1)*t - s), t =
    // 0.3 gives about -0.049 for s = 1.2 and -0.162 for s = 3.
    EXPECT_GT(EaseValue(Ease::InBack, 0.3, 1.2), EaseValue(Ease::InBack, 0.3, 3.0));
    EXPECT_DOUBLE_EQ(EaseValue(Ease::InBack, 1.0, 1.2), 1.0);
    EXPECT_DOUBLE_EQ(EaseValue(Ease::InOutBack, 0.5, 1.7), 0.5);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStarts) {
    Tweens::MoveLocalX(node, 100, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    node->SetLocalPosition({50, 0, 0});  // after building, before the start
    // The move starts at 0.1 from x = 50, not from the 10 it had when built, so halfway at 0.15 it
    // is at 50 + 50 * 0.5 = 75.
    RunSeconds(0.15);
    EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);
    // Built at 0.15, this starts at 0.35 and ends at 0.45. The position set at 0.25 is therefore
    // its start, and y goes from 5 to 15; a start read at building would end at (75, 10, 0).
    Tweens::MoveLocalBy(node, {0, 10, 0}, 0.1f).SetDelay(0.2f);
    RunSeconds(0.1);  // the x move ends at 100 meanwhile
    node->SetLocalPosition({0, 5, 0});
    RunSeconds(0.2);
    ExpectNear(node->LocalPosition(), {0, 15, 0}, "relative from where it was at its start");
}

TEST_F(TweenTest, TheLaterCreatedTweenWritesLast) {
    Tweens::MoveLocalX(node, 100, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocalX(node, -100, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    // The second read its start after the first had written its first frame.
    const double secondStart = 10 + 90 * 0.01;
    // The second starts at 10.9 and is half done, so x is 10.9 - 110.9 * 0.5 = -44.55. Were the
    // first to write last, x would be 32.5.
    EXPECT_NEAR(node->LocalPosition().x, secondStart + (-100 - secondStart) * 0.5, 1e-3);
    RunSeconds(0.5);  // the short one has ended; the long one writes alone
    // The first tween kept its own start of 10 and its own clock while being overwritten, so at
    // 0.75 it gives 77.5 with no trace of the other.
    EXPECT_NEAR(node->LocalPosition().x, 10 + (100 - 10) * 0.75, 1e-3);
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveNodes) {
    bool done = false;
    Tweens::ScaleTo(node, 0.0f, 0.2f).OnComplete([&] { done = true; });
    // Deactivating the parent makes the node inactive in the hierarchy without destroying it, and
    // this is not enough to pause or end the tween.
    parent->SetActive(false);
    RunSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->LocalScale(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, LoopsRestartYoyoAndRunWithoutEnd) {
    // Three legs of 0.1 go 10 to 20, back to 10 and to 20 again. An odd count of yoyo legs ends at
    // the far end, an even count back at the start.
    Tweens::MoveLocalX(node, 20, 0.1f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Node* other = Node::Create("other");
    Tweens::MoveLocalX(other, 10, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Node* pulse = Node::Create("pulse");
    int pulseEnds = 0;
    Tween forever = Tweens::ScaleTo(pulse, 1.04f, 0.6f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++pulseEnds; });
    RunSeconds(0.15);
    EXPECT_NEAR(node->LocalPosition().x, 15, 1e-3);  // on the way back
    EXPECT_NEAR(other->LocalPosition().x, 5, 1e-3);  // second loop from the start
    RunSeconds(0.15);
    EXPECT_NEAR(node->LocalPosition().x, 20, 1e-3);  // three legs: ends at the far end
    EXPECT_NEAR(other->LocalPosition().x, 10, 1e-3);
    // A hundred more legs of 0.6 pass without a completion, since a tween with -1 loops has no end
    // to report.
    RunSeconds(60);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(pulseEnds, 0);
    EXPECT_TRUE(app.IsIdle()) << "tweens without end do not keep the app busy";
}

TEST_F(TweenTest, KilledWithTheirTargetWithoutCallbacks) {
    int callbacks = 0;
    Tween t = Tweens::MoveLocal(node, {0, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    // A delayed call has no node of its own; SetTarget is what makes it die with this one.
    Tweens::DelayedCall(0.5f, [&] { ++callbacks; }).SetTarget(node);
    RunSeconds(0.1);
    // Destroys the node through its parent, so the link has to hold for a target that goes down
    // with an ancestor too.
    Destroy(parent);
    app.Tick(0.01);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::LiveCount(), 0u);
    RunSeconds(1);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, KillRunsNoCallbackAndKillWithCompleteEndsOnce) {
    int completes = 0, kills = 0;
    Tween a = Tweens::MoveLocalX(node, 100, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunSeconds(0.5);
    a.Kill();
    // A plain kill leaves the value where the last frame put it, and the full second that follows
    // must not move it.
    const float where = node->LocalPosition().x;
    RunSeconds(1);
    EXPECT_EQ(node->LocalPosition().x, where);
    EXPECT_EQ(completes + kills, 0);

    Tween b = Tweens::MoveLocalX(node, 300, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunSeconds(0.5);
    b.Kill(true);
    EXPECT_EQ(node->LocalPosition().x, 300);
    // The handle is already dead, so this second call must do nothing; otherwise both counts would
    // reach 2.
    b.Kill(true);
    RunSeconds(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    // A tween that ends by itself runs OnComplete then OnKill.
    std::vector<std::string> order;
    Tweens::MoveLocalX(node, 0, 0.1f).OnComplete([&] { order.push_back("complete"); }).OnKill([&] {
        order.push_back("kill");
    });
    RunSeconds(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, KillingInsideACallbackIsSafe) {
    Tween self;
    int after = 0;
    Tween other = Tweens::MoveLocalX(parent, 500, 0.3f).OnComplete([&] { ++after; });
    // The lambda captures `self` by reference because the handle does not exist until DelayedCall
    // returns. It is assigned well before the callback fires at 0.1.
    self = Tweens::DelayedCall(0.1f, [&] {
        self.Kill();                                                     // itself, while its callback runs
        other.Kill(true);                                                // another one, completing it
        Tweens::KillAll();                                               // everything, including what just ended
        Tweens::MoveLocalX(node, 1, 0.1f).OnComplete([&] { ++after; });  // made after the kill: lives
    });
    // One count comes from `other`, completed early at 0.1, and one from the new tween, which ends
    // about 0.1 later. KillAll must neither complete `other` a second time nor reach forward to a
    // tween made after it.
    RunSeconds(0.3);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(parent->LocalPosition().x, 500);
    EXPECT_EQ(node->LocalPosition().x, 1);
}

TEST_F(TweenTest, KillByTargetByIdAndAll) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Tweens::MoveLocalX(a, 1, 1.0f);
    Tweens::ScaleTo(a, 2.0f, 1.0f);
    Tweens::NewSequence().AppendInterval(0.5f).Append(Tweens::RotateBy(a, 90, 0.1f));  // a child on `a`
    Tweens::MoveLocalX(b, 1, 1.0f).SetId("slide");
    Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetId("slide");
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Two tweens plus the sequence, which counts once and is found through its child on `a`
    // although it has no target itself and that child has not begun.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillById("slide"), 2);
    Tweens::MoveLocalX(b, 1, 1.0f);
    // Exactly one tween is left to kill, so this count also proves that the kills above took
    // effect at once, before any tick.
    EXPECT_EQ(Tweens::KillAll(), 1);
    app.Tick(0.01);
    EXPECT_EQ(Tweens::LiveCount(), 0u);
}

TEST_F(TweenTest, ADoNothingDelayDiesWithThePieceItIsOn) {
    // The board delays with a tween on the piece, so that the delay dies with it.
    Node* piece = Node::Create("piece");
    bool fired = false;
    // The end equals the current scale, so nothing visible changes and the tween serves as a 0.3
    // timer tied to the piece.
    Tweens::ScaleTo(piece, piece->LocalScale(), 0.3f).OnComplete([&] { fired = true; });
    RunSeconds(0.1);
    Destroy(piece);
    RunSeconds(0.5);
    EXPECT_FALSE(fired);
}

TEST_F(TweenTest, ZeroLengthTweensEndOnTheNextTick) {
    bool done = false;
    Tweens::MoveLocal(node, {1, 1, 1}, 0.0f).OnComplete([&] { done = true; });
    // Both come due in the same tick. The inner check holds because the move was created first and
    // completes before this call runs.
    Tweens::DelayedCall(0.0f, [&] { EXPECT_TRUE(done); });
    EXPECT_FALSE(done);
    app.Tick(0.01);
    EXPECT_TRUE(done);
    ExpectNear(node->LocalPosition(), {1, 1, 1}, "zero length");
}

TEST_F(TweenTest, NullNodesGiveInertHandles) {
    LogCapture capture;
    // The setters still have to chain on an inert handle, and FAIL would trip if its OnComplete
    // ran, even through the Kill(true) below.
    Tween t = Tweens::MoveLocal(nullptr, {1, 1, 1}, 0.1f).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    RunSeconds(0.2);
    EXPECT_TRUE(capture.Contains("null node"));
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    // A node tween and a value tween without SetEase, sampled at quarters.
    node->SetLocalPosition({0, 0, 0});
    float value = 0;
    Tweens::MoveLocalX(node, 100, 0.4f);
    Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 100.0f, 0.4f);
    // Out-quad is 1 - (1 - t)^2, so a quarter of the time gives 1 - 0.5625 = 0.4375, or 43.75 of
    // 100.
    for (const double expected : {43.75, 75.0, 93.75, 100.0}) {
        RunSeconds(0.1);
        EXPECT_NEAR(node->LocalPosition().x, expected, 1e-3) << Now() << " s";
        EXPECT_NEAR(value, expected, 1e-3) << Now() << " s";
    }
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEnd) {
    // In floats 3 + (0.1 - 3) * 1 is 0.0999999046: the last step must write the end itself.
    const Vec3 start{3, 3, 3};
    const Vec3 end{0.1f, 0.7f, -0.3f};
    const Vec3 delta{-2.9f, -2.3f, -3.3f};
    // `box` and `colour` are shared by the cases below through reference captures, which is why
    // the loop resets both before building each case.
    Vec3 box;
    Color colour;
    auto boxGet = [&box] { return box; };
    auto boxSet = [&box](Vec3 v) { box = v; };
    struct Case {
        const char* what;
        // Returns nothing, unlike a plain factory, so a case may build a whole sequence or kill
        // its tween on the spot.
        std::function<void(Node*)> make;
        std::function<Vec3(Node*)> read;
        Vec3 expect;
    };
    auto local = [](Node* n) { return n->LocalPosition(); };
    auto world = [](Node* n) { return n->WorldPosition(); };
    auto scale = [](Node* n) { return n->LocalScale(); };
    auto rotation = [](Node* n) { return Vec3{n->LocalRotation(), 0, 0}; };
    auto value = [&box](Node*) { return box; };
    auto colourRead = [&colour](Node*) { return Vec3{colour.r, colour.g, colour.b}; };
    const Case cases[] = {
        {"move local", [&](Node* n) { Tweens::MoveLocal(n, end, 0.3f); }, local, end},
        {"move local x", [&](Node* n) { Tweens::MoveLocalX(n, 0.1f, 0.3f); }, local, {0.1f, 3, 3}},
        {"move local y", [&](Node* n) { Tweens::MoveLocalY(n, 0.7f, 0.3f); }, local, {3, 0.7f, 3}},
        {"move by", [&](Node* n) { Tweens::MoveLocalBy(n, delta, 0.3f); }, local, start + delta},
        {"move anchored", [&](Node* n) { Tweens::MoveAnchored(n, end.xy(), 0.3f); }, local, {0.1f, 0.7f, 3}},
        {"move anchored x", [&](Node* n) { Tweens::MoveAnchoredX(n, 0.1f, 0.3f); }, local, {0.1f, 3, 3}},
        {"move world", [&](Node* n) { Tweens::MoveWorld(n, end, 0.3f); }, world, end},
        {"move world by", [&](Node* n) { Tweens::MoveWorldBy(n, delta, 0.3f); }, world, start + delta},
        {"jump", [&](Node* n) { Tweens::JumpLocal(n, end, 2, 3, 0.3f); }, local, end},
        {"path",
         [&](Node* n) {
             Tweens::PathLocal(n, BezierPath::Cubic({1, 5, 0}, {4, -2, 0}, end), 0.3f);
         },
         local, end},
        {"scale", [&](Node* n) { Tweens::ScaleTo(n, 0.1f, 0.3f); }, scale, {0.1f, 0.1f, 0.1f}},
        {"scale y", [&](Node* n) { Tweens::ScaleY(n, 0.7f, 0.3f); }, scale, {3, 0.7f, 3}},
        {"rotate", [&](Node* n) { Tweens::RotateTo(n, 0.1f, 0.3f); }, rotation, {0.1f, 0, 0}},
        {"shake", [&](Node* n) { Tweens::ShakePosition(n, 0.3f, 2.5f); }, local, start},
        {"value with out-back", [&](Node*) { Tweens::To<Vec3>(boxGet, boxSet, end, 0.3f).SetEase(Ease::OutBack); },
         value, end},
        {"value with in-out-back", [&](Node*) { Tweens::To<Vec3>(boxGet, boxSet, end, 0.3f).SetEase(Ease::InOutBack); },
         value, end},
        {"float",
         [&](Node*) { Tweens::To<float>([&box] { return box.x; }, [&box](float v) { box.x = v; }, 0.1f, 0.3f); },
         value,
         {0.1f, 3, 3}},
        {"colour",
         [&](Node*) {
             Tweens::To<Color>([&colour] { return colour; }, [&colour](Color c) { colour = c; },
                               Color{0.1f, 0.7f, 0.3f, 1}, 0.3f);
         },
         colourRead,
         {0.1f, 0.7f, 0.3f}},
        {"yoyo loops",
         [&](Node* n) { Tweens::MoveLocal(n, end, 0.1f).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InOutSine); }, local,
         end},
        {"sequence with an out-back ease",
         [&](Node* n) {
             // The out-back ease carries the sequence's position beyond its end and back, so both
             // children must still finish on their exact ends. The reader adds the node's position
             // and `box` to check the two in one value.
             Tweens::NewSequence()
                 .Append(Tweens::MoveLocalBy(n, delta, 0.1f))
                 .Append(Tweens::To<Vec3>(boxGet, boxSet, end, 0.1f).SetEase(Ease::InOutCubic))
                 .SetEase(Ease::OutBack);
         },
         [&box](Node* n) { return n->LocalPosition() + box; }, start + delta + end},
        {"kill with complete", [&](Node* n) { Tweens::MoveLocal(n, end, 5.0f).SetEase(Ease::InOutBack).Kill(true); },
         local, end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created without a parent, so world and local positions are the same and no conversion
        // can add rounding to the exact comparison.
        Node* n = Node::Create("free");
        n->SetLocalPosition(start);
        n->SetLocalScale(start);
        n->SetLocalRotation(3);
        box = start;
        colour = Color{3, 3, 3, 1};
        c.make(n);
        // The longest case lasts 0.3, so the tweens are over by now and cannot write into the next
        // case's reset values. The 5 s one is completed by its kill before a single tick.
        RunSeconds(0.4);
        const Vec3 got = c.read(n);
        // Compared without a tolerance on purpose: a near match would hide a last step that
        // interpolates instead of writing the end.
        EXPECT_EQ(got.x, c.expect.x);
        EXPECT_EQ(got.y, c.expect.y);
        EXPECT_EQ(got.z, c.expect.z);
        Destroy(n);
        app.Tick(0.01);
    }
}

}  // namespace
}  // namespace eng::testing
