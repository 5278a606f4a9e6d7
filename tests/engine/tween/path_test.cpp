// Paths, jumps and shakes: the shape of the motion between the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/bezier.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Checks where tweened nodes are in the middle of a movement as well as at its end. Each test
// starts a path, jump or shake on a node, advances time in steps, and compares the position or
// rotation with values worked out from the curve. Many of the tweens use linear easing, so the
// share of time passed equals the share of the way covered.
class PathTest : public EngineTest {
protected:
    Node* fly = Node::Create("fly");
};

TEST_F(PathTest, BezierPathIsFollowedAtConstantSpeed) {
    // A strongly bent curve: equal times must still cover equal lengths.
    const BezierPath path = BezierPath::Cubic({300, 300, 0}, {300, -300, 0}, {400, 0, 0});
    // An independent measure of the same curve, starting at the origin where the node stands. Each
    // tenth of the time should cover a tenth of this length, give or take 2 percent of the whole.
    const ArcLengthPath reference({0, 0, 0}, path, 256);
    Tweens::PathLocal(fly, path, 1.0f).SetEase(Ease::Linear);
    Vec3 prev = fly->LocalPosition();
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i) {
        RunSeconds(0.1);
        steps.push_back(Vec3::Distance(prev, fly->LocalPosition()));
        prev = fly->LocalPosition();
    }
    for (float s : steps) EXPECT_NEAR(s, reference.Length() / 10, reference.Length() * 0.02);
    EXPECT_EQ(fly->LocalPosition(), Vec3(400, 0, 0));
}

TEST_F(PathTest, WorldPathsStartWhereTheNodeIsWhenTheyStart) {
    Node* parent = Node::Create("actionRoot");
    parent->SetLocalPosition({5, 5, 0});
    Node* coin = Node::Create("coin", parent);
    Tween t = Tweens::PathWorld(coin, BezierPath::Cubic({-2, 2, 0}, {-4, 4, 0}, {-4, 4, 0}), 0.8f).SetDelay(0.1f);
    coin->SetWorldPosition({1, 1, 0});  // moved before the path starts
    // The path begins after the 0.1 s delay and is only 0.01 s in, so the node must still be close
    // to (1, 1), where it was moved.
    RunSeconds(0.11);
    EXPECT_LT(Vec3::Distance(coin->WorldPosition(), {1, 1, 0}), 0.2f);
    // The total of 0.91 s is just past the 0.9 s of delay and path together.
    RunSeconds(0.8);
    EXPECT_NEAR(coin->WorldPosition().x, -4, 1e-4);
    EXPECT_NEAR(coin->WorldPosition().y, 4, 1e-4);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(PathTest, FacingTurnsThePlusXAxisAlongTheTravel) {
    // Straight up, then straight right.
    PathOptions face;
    face.faceTravel = true;
    BezierPath path;
    // Control points on the line between the ends make each segment straight. Both are 100 long,
    // so 0.2 s is 40 along the upward part and 0.8 s is 60 along the part to the right.
    path.segments.push_back({{0, 50, 0}, {0, 50, 0}, {0, 100, 0}});
    path.segments.push_back({{50, 100, 0}, {50, 100, 0}, {100, 100, 0}});
    Tweens::PathLocal(fly, path, 1.0f, face).SetEase(Ease::Linear);
    RunSeconds(0.2);
    EXPECT_NEAR(fly->LocalRotation(), 90, 1.0);
    RunSeconds(0.6);
    EXPECT_NEAR(fly->LocalRotation(), 0, 1.0);
}

TEST_F(PathTest, JumpArcsReachTheirHeightHalfWayAndLand) {
    Tweens::JumpLocal(fly, {100, 0, 0}, 150, 1, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    EXPECT_NEAR(fly->LocalPosition().x, 50, 1e-3);
    EXPECT_NEAR(fly->LocalPosition().y, 150, 1e-3);
    RunSeconds(0.25);
    EXPECT_EQ(fly->LocalPosition(), Vec3(100, 0, 0));

    Node* badge = Node::Create("badge");
    // Two arcs in 0.4 s take 0.2 s each, so the first is at its extreme after 0.1 s and back on
    // the line after 0.2 s. The negative height makes them go downward.
    Tweens::JumpWorld(badge, {0, 0, 0}, -15, 2, 0.4f).SetEase(Ease::Linear);
    RunSeconds(0.1);
    EXPECT_NEAR(badge->WorldPosition().y, -15, 1e-3);  // the top of the first (downward) arc
    RunSeconds(0.1);
    EXPECT_NEAR(badge->WorldPosition().y, 0, 1e-3);
}

TEST_F(PathTest, ShakesStayWithinTheirStrengthFadeOutAndComeBackToRest) {
    fly->SetLocalPosition({10, 10, 0});
    fly->SetLocalRotation(5);
    Tweens::ShakeRotation(fly, 0.4f, 20, 10, 10, true);
    Tweens::ShakePosition(fly, 0.4f, 8, 20, 90, false);
    float maxEarly = 0, maxLate = 0;
    bool moved = false;
    // Forty ticks of 10 ms cover the full 0.4 s. The largest turn of the first half is compared
    // with that of the second, which shows the fading.
    for (int i = 0; i < 40; ++i) {
        app.Tick(0.01);
        const float offset = std::abs(fly->LocalRotation() - 5);
        (i < 20 ? maxEarly : maxLate) = std::max(i < 20 ? maxEarly : maxLate, offset);
        EXPECT_LE(offset, 30.0f);
        EXPECT_LE(Vec3::Distance(fly->LocalPosition(), {10, 10, 0}), 8.01f);
        // Without this, a shake that did nothing would pass the limits above.
        moved = moved || fly->LocalPosition() != Vec3(10, 10, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(maxEarly, maxLate) << "fades out";
    // Compared exactly: the end must restore the starting values with no remainder.
    EXPECT_EQ(fly->LocalRotation(), 5);
    EXPECT_EQ(fly->LocalPosition(), Vec3(10, 10, 0));
}

}  // namespace
}  // namespace eng::testing
