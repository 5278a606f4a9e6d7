// World positions and the rect of UI nodes.
#include <gtest/gtest.h>

#include "engine/scene/units.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Checks how anchors, pivot, size delta and anchored position of a UI node turn into its local and
// world position, and back again. SetUp runs before each test and builds a new canvas whose scale
// of 1/100 turns canvas units into world units. Tests that need a parent rect hang their nodes
// under that canvas, so the expected numbers follow from its 1280 x 720 size.
class TransformTest : public EngineTest {
protected:
    void SetUp() override {
        // The canvas: 1280 x 720 reference units, one world unit per 100.
        canvas = Node::CreateRect("Canvas");
        canvas->SetSizeDelta({kCanvasWidth, kCanvasHeight});
        canvas->SetLocalScale(Vec3(1, 1, 1) / kCanvasUnitsPerWorldUnit);
    }
    Node* canvas = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(TransformTest, AnchoredPositionCountsFromTheAnchorsInTheParentRect) {
    struct Case {
        const char* what;
        Vec2 min, max, pivot, anchored, sizeDelta;
        Vec3 local;
        Vec2 size;
    };
    // Anchors are fractions of the parent rect, whose origin here is its centre. (0, 1) is
    // therefore the point (-640, 360), and an anchored position of (56, -50) gives the local
    // position (-584, 310). When the anchors lie apart, the size delta is added to the span
    // between them: 1280 - 40 = 1240 and 720 - 20 = 700.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20, 0}, {100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {56, -50}, {200, 80}, {-640 + 56, 360 - 50, 0}, {200, 80}},
        {"bottom edge", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 40}, {80, 80}, {0, -360 + 40, 0}, {80, 80}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {0, 0, 0}, {1240, 700}},
        {"stretched, pivot low-left", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {-635, -355, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        Node* n = Node::CreateRect(c.what, canvas);
        n->SetAnchors(c.min, c.max);
        n->SetPivot(c.pivot);
        n->SetSizeDelta(c.sizeDelta);
        n->SetAnchoredPosition(c.anchored);
        ExpectNear(n->LocalPosition(), c.local, c.what);
        EXPECT_NEAR(n->RectSize().x, c.size.x, 1e-3) << c.what;
        EXPECT_NEAR(n->RectSize().y, c.size.y, 1e-3) << c.what;
        // Setting the local position moves the anchored position back.
        n->SetLocalPosition(c.local + Vec3(1, 2, 0));
        EXPECT_NEAR(n->AnchoredPosition().x, c.anchored.x + 1, 1e-3) << c.what;
        EXPECT_NEAR(n->AnchoredPosition().y, c.anchored.y + 2, 1e-3) << c.what;
    }
}

TEST_F(TransformTest, RectSizeCanBeSetKeepingTheAnchors) {
    Node* bar = Node::CreateRect("bar", canvas);
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the whole canvas width, so the stored value is the difference: 1000 - 1280
    // = -280.
    bar->SetRectWidth(1000);
    EXPECT_NEAR(bar->SizeDelta().x, -280, 1e-3);
    EXPECT_EQ(bar->AnchorMin(), Vec2(0, 0.5f));
    // Both anchors sit at y 0.5, so the vertical span is zero and the height comes from the size
    // delta alone.
    bar->SetRectHeight(30);
    EXPECT_NEAR(bar->RectSize().y, 30, 1e-3);
}

TEST_F(TransformTest, WorldUnitsAreAHundredCanvasUnits) {
    Node* icon = Node::CreateRect("icon", canvas);
    icon->SetAnchoredPosition({300, -200});
    ExpectNear(icon->WorldPosition(), {3, -2, 0}, "icon");
    icon->SetWorldPosition({1, 1, 0});
    EXPECT_NEAR(icon->AnchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(icon->AnchoredPosition().y, 100, 1e-3);

    icon->SetSizeDelta({100, 50});
    // 100 x 50 canvas units are 1 x 0.5 world units around the centre (1, 1), which gives x from
    // 0.5 to 1.5 and y from 0.75 to 1.25.
    const auto corners = icon->WorldCorners();
    ExpectNear(corners[0], {0.5f, 0.75f, 0}, "lower-left");
    ExpectNear(corners[2], {1.5f, 1.25f, 0}, "upper-right");
}

TEST_F(TransformTest, LocalAndWorldConvertBothWaysThroughRotationAndScale) {
    Node* a = Node::Create("a");
    a->SetLocalPosition({5, 0, 1});
    a->SetLocalRotation(90);
    a->SetLocalScale({2, 3, 1});
    Node* b = Node::Create("b", a);
    b->SetLocalPosition({1, 1, 0});
    // Scale comes first, then rotation, then translation: (1, 1) becomes (2, 3), a quarter turn
    // makes it (-3, 2), and adding (5, 0, 1) gives (2, 2, 1).
    ExpectNear(b->WorldPosition(), {5 - 3, 2, 1}, "b");
    const Vec3 p{7, -4, 2};
    ExpectNear(a->LocalToWorld(a->WorldToLocal(p)), p, "round trip");
    b->SetLocalRotation(-90);
    EXPECT_NEAR(b->WorldRotation(), 0, 1e-4);
}

TEST_F(TransformTest, PlainNodesTreatTheAnchoredPositionAsTheirLocalXY) {
    Node* n = Node::Create("plain", canvas);
    n->SetAnchoredPosition({4, 5});
    ExpectNear(n->LocalPosition(), {4, 5, 0}, "plain");
    EXPECT_EQ(n->RectSize(), Vec2());
    // Turning a plain node into a rect must not move it.
    n->EnableRect();
    ExpectNear(n->LocalPosition(), {4, 5, 0}, "kept when it becomes a rect");
}

}  // namespace
}  // namespace eng::testing
