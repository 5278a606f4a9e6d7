// Sequences: placement, callbacks, eases, loops, nesting and lifetimes.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// Builds sequences on a test piece, steps simulated time and compares node values and logged
// callbacks with moments worked out by hand. The fixture's callbacks append to one shared log,
// stamped with the time in milliseconds, so one comparison checks both order and timing. Building
// a sequence plays nothing: it moves when the app ticks, so the usual order is build, run, check.
// The expected stamps fit frames of 10 ms unless a test sets its own delta.
class SequenceTest : public EngineTest {
protected:
    // The time is read when the callback fires, not when Note is called. Ticks count microseconds,
    // so 500000 becomes "landed@500". The lambda holds `this` and must not outlive the fixture.
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s + "@" + std::to_string(Time::ticks() / 1000)); };
    }
    // The default ease is out-quad, which puts a half-run move at 75%; linear keeps the midpoints
    // at 50%.
    Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
    Node* piece = Node::Create("piece");
};

TEST_F(SequenceTest, RelativeStepsChainFromWhereThePreviousEnded) {
    // A fall path: each step is a relative move whose start is read when it starts.
    Tweens::NewSequence()
        .Append(Linear(Tweens::MoveLocalBy(piece, {0, -80, 0}, 0.1f)))
        .AppendInterval(0.1f)
        .Append(Linear(Tweens::MoveLocalBy(piece, {80, -80, 0}, 0.1f)))
        .Append(Linear(Tweens::MoveLocalBy(piece, {0, -160, 0}, 0.2f)))
        .AppendCallback(Note("landed"));
    // At 0.15 the first move is over and the interval holds it. At 0.25 the diagonal move, begun
    // at 0.2, is half done, so x is 40. The y steps add up to -80 - 80 - 160 = -320.
    RunSeconds(0.15);
    EXPECT_EQ(piece->LocalPosition(), Vec3(0, -80, 0));
    RunSeconds(0.1);
    EXPECT_NEAR(piece->LocalPosition().x, 40, 1e-3);
    RunSeconds(0.25);
    EXPECT_EQ(piece->LocalPosition(), Vec3(80, -320, 0));
    EXPECT_EQ(log, (Log{"landed@500"}));
}

TEST_F(SequenceTest, JoinInsertAndCallbacksLandWhereTheyArePlaced) {
    Node* icon = Node::Create("icon");
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(Tweens::MoveLocalX(piece, 100, 0.4f)))
        .Join(Linear(Tweens::ScaleTo(piece, 2.0f, 0.2f)))         // with the move
        .Insert(0.8f, Linear(Tweens::ScaleTo(icon, 0.0f, 0.2f)))  // past the end: the end grows
        .InsertCallback(0.1f, Note("at 0.1"))
        .AppendCallback(Note("at the end"));
    // The move ends at 0.4, but the insert at 0.8 lasts 0.2 and pushes the end to 1.0, where the
    // callback appended after it lands.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    RunSeconds(0.2);
    EXPECT_NEAR(piece->LocalPosition().x, 50, 1e-3);
    EXPECT_NEAR(piece->LocalScale().x, 2, 1e-3);
    RunSeconds(0.7);
    EXPECT_NEAR(icon->LocalScale().x, 0.5, 1e-3);
    RunSeconds(0.1);
    EXPECT_EQ(log, (Log{"at 0.1@100", "at the end@1000"}));
}

TEST_F(SequenceTest, CallbacksOfDifferentTweensFireInDueOrderWithinAFrame) {
    app.SetFixedDelta(0.1);
    Tweens::NewSequence().AppendInterval(0.17f).AppendCallback(Note("A"));
    Tweens::NewSequence().AppendInterval(0.13f).AppendCallback(Note("B"));
    Tweens::NewSequence().AppendInterval(0.17f).AppendCallback(Note("C"));  // ties A: made later
    Tweens::DelayedCall(0.15f, Note("D"));
    // All four are due in the second frame, so they share the stamp 200 and their order alone
    // shows the due times 0.13, 0.15, 0.17 and 0.17.
    app.RunFrames(2);
    EXPECT_EQ(log, (Log{"B@200", "D@200", "A@200", "C@200"}));
}

TEST_F(SequenceTest, ACallbackSeesThePiecesAsTheyAreAtItsOwnTime) {
    // One frame spans the callback and the rest of the move: the callback runs
    // with the move played exactly to its time.
    app.SetFixedDelta(0.3);
    float seen = -1;
    Tweens::NewSequence().Append(Linear(Tweens::MoveLocalX(piece, 100, 0.4f))).InsertCallback(0.1f, [&] {
        seen = piece->LocalPosition().x;
    });
    app.Tick(0.3);
    EXPECT_NEAR(seen, 25, 1e-3);
    EXPECT_NEAR(piece->LocalPosition().x, 75, 1e-3);
}

TEST_F(SequenceTest, AWholeSequenceEaseBendsItsTimeline) {
    // A path plus shrink on in-sine: the end still lands at the end.
    bool landed = false;
    Tweens::NewSequence()
        .Append(Linear(Tweens::MoveLocalX(piece, 100, 0.5f)))
        .Append(Linear(Tweens::ScaleTo(piece, 0.0f, 0.5f)))
        .SetEase(Ease::InSine)
        .OnComplete([&] { landed = true; });
    RunSeconds(0.5);
    // In-sine at half time is 1 - cos(45 degrees) = 0.293 of the 1 s timeline. The move fills the
    // first 0.5 s, so it is 0.586 done and x is about 58.6.
    EXPECT_NEAR(piece->LocalPosition().x, 100 * (2 * (1 - std::cos(0.25 * 3.14159265358979))), 0.05);
    RunSeconds(0.49);
    EXPECT_FALSE(landed);
    RunSeconds(0.01);
    EXPECT_TRUE(landed);
    EXPECT_EQ(piece->LocalScale(), Vec3(0, 0, 0));
}

TEST_F(SequenceTest, CallbacksInAnEasedSequenceFireWhenThePositionPassesThem) {
    Tweens::NewSequence().AppendInterval(1.0f).InsertCallback(0.5f, Note("half")).SetEase(Ease::InQuad);
    RunSeconds(1.0);
    // In-quad reaches half way at sqrt(0.5) of the time.
    EXPECT_EQ(log, (Log{"half@710"}));
}

TEST_F(SequenceTest, LoopsRepeatTheSequenceAndInfiniteLoopsGoOn) {
    int beats = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(Tweens::MoveLocalX(piece, 10, 0.1f)))
        .AppendInterval(0.1f)
        .AppendCallback([&] { ++beats; })
        .SetLoops(-1);
    // One pass takes 0.2, so this is 0.05 into the second pass and x is 5. A start read afresh on
    // each pass would be 10, and x would stay there.
    RunSeconds(0.25);
    EXPECT_NEAR(piece->LocalPosition().x, 5, 1e-3) << "restarted from the captured start";
    RunSeconds(9.75);
    EXPECT_EQ(beats, 50);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    RunSeconds(0.2);
    EXPECT_EQ(beats, 50);
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndCallbacksFireBothWays) {
    Tweens::NewSequence()
        .Append(Linear(Tweens::MoveLocalX(piece, 100, 0.2f)))
        .InsertCallback(0.05f, Note("mark"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    // The second leg runs backwards from 0.2 to 0.4, so position 0.05 is passed again at 0.4 -
    // 0.05 = 0.35.
    RunSeconds(0.3);
    EXPECT_NEAR(piece->LocalPosition().x, 50, 1e-3);
    RunSeconds(0.1);
    EXPECT_NEAR(piece->LocalPosition().x, 0, 1e-3);
    EXPECT_EQ(log, (Log{"mark@50", "mark@350", "done@400"}));
}

TEST_F(SequenceTest, DelayWaitsBeforeTheFirstStep) {
    Tweens::NewSequence().AppendCallback(Note("first")).SetDelay(0.3f);
    RunSeconds(0.5);
    EXPECT_EQ(log, (Log{"first@300"}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(Tweens::MoveLocalX(piece, 50, 0.1f))).AppendCallback(Note("inner end"));
    Tweens::NewSequence()
        .AppendInterval(0.1f)
        .Append(inner)
        .Append(Linear(Tweens::MoveLocalY(piece, 30, 0.1f)))
        .OnComplete(Note("outer end"));
    EXPECT_FALSE(inner.IsActive()) << "a nested sequence's handle goes inert";
    RunSeconds(0.4);
    EXPECT_EQ(piece->LocalPosition(), Vec3(50, 30, 0));
    EXPECT_EQ(log, (Log{"inner end@200", "outer end@300"}));
}

TEST_F(SequenceTest, ASequenceDiesWithItsTargetOrAnyChildsTarget) {
    Node* other = Node::Create("other");
    // No child here has a target, so SetTarget alone ties this sequence to the piece. The next one
    // is tied through its move on `other`, even though that move is over when `other` is
    // destroyed.
    Tweens::NewSequence().AppendInterval(0.2f).AppendCallback(Note("delay")).SetTarget(piece);
    Tweens::NewSequence().Append(Tweens::MoveLocalX(other, 1, 0.1f)).AppendInterval(0.2f).AppendCallback(Note("child"));
    RunSeconds(0.1);
    Destroy(piece);
    Destroy(other);
    RunSeconds(0.3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::LiveCount(), 0u);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsTheRest) {
    Sequence s = Tweens::NewSequence();
    // The three callbacks share position 0 and come due in the same first frame, so the kill has
    // to stop the rest of that frame, not just later ones.
    s.AppendCallback(Note("one"))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("two"))
        .Append(Tweens::MoveLocalX(piece, 100, 0.1f));
    RunSeconds(0.2);
    EXPECT_EQ(log, (Log{"one@10"}));
    EXPECT_EQ(piece->LocalPosition().x, 0);
}

TEST_F(SequenceTest, KillWithCompleteSetsTheEndWithoutInnerCallbacks) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveLocalX(piece, 100, 0.5f))
        .AppendCallback(Note("inner"))
        .Append(Tweens::ScaleTo(piece, 3.0f, 0.5f))
        .OnComplete(Note("complete"));
    RunSeconds(0.1);
    // At 0.1 the scale step has not started, yet completing still writes its end of 3. The
    // appended callback is skipped, while OnComplete runs at once.
    s.Kill(true);
    EXPECT_EQ(piece->LocalPosition().x, 100);
    EXPECT_EQ(piece->LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(log, (Log{"complete@100"}));
}

TEST_F(SequenceTest, StartedTweensCannotJoinASequence) {
    LogCapture capture;
    Tween running = Tweens::MoveLocalX(piece, 10, 1.0f);
    // One tick starts the tween. Append then logs, leaves it running on its own and adds no
    // length.
    app.Tick(0.01);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(capture.Contains("has started"));
    EXPECT_TRUE(running.IsActive());
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
}

}  // namespace
}  // namespace eng::testing
