// Grid and horizontal layout groups: where the children land.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

// Checks where layout groups place children, as rect centres measured from the parent's upper-left
// corner with y down. Each test builds a parent rect on the fixture's canvas, adds children and a
// group, calls Layout() directly and compares the slots. The row test then changes the group and
// lets frames run the layout instead. Destroyed nodes stay listed until a frame ends, so child
// indices shift only after a Tick.
class LayoutGroupTest : public UiTest {
protected:
    // The child's rect centre measured from the parent's upper-left corner, y down.
    static Vec2 Slot(const Node* child) {
        const Node* parent = child->Parent();
        const Vec2 size = child->RectSize();
        // LocalPosition locates the pivot, so this steps from the pivot to the middle of the rect.
        // For an 80 x 80 cell with pivot (0.3, 0.8) the step is (0.2 * 80, -0.3 * 80) = (16, -24).
        const Vec2 centre = child->LocalPosition().xy() + Vec2::Scale(Vec2(0.5f, 0.5f) - child->Pivot(), size);
        const Vec2 ps = parent->RectSize();
        // The corner is in the parent's local space, where y runs up, which is why the return
        // below subtracts y the other way round.
        const Vec2 topLeft{-parent->Pivot().x * ps.x, (1 - parent->Pivot().y) * ps.y};
        return {centre.x - topLeft.x, topLeft.y - centre.y};
    }
    Node* Parent(Vec2 size) {
        Node* p = Node::CreateRect("grid", canvas);
        p->SetSizeDelta(size);
        return p;
    }
    static void AddChildren(Node* p, int n) {
        for (int i = 0; i < n; ++i) {
            Node* c = Node::CreateRect("cell" + std::to_string(i), p);
            c->SetPivot({0.3f, 0.8f});  // an off-centre pivot must not move the slots
            c->SetSizeDelta({10, 10});
        }
    }
};

TEST_F(LayoutGroupTest, GridCellsFillRowsFromTheStartCorner) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        std::function<void(G&)> setUp;
        std::vector<Vec2> slots;
    };
    const std::vector<Case> cases = {
        {"as many a row as the width holds", [](G&) {}, {{40, 40}, {120, 40}, {200, 40}, {40, 120}, {120, 120}}},
        {"two columns with spacing and padding",
         [](G& g) {
             // constraintCount keeps its default here, and the slots expect two columns from it. x
             // is 5 + 40 = 45, then 45 + 80 + 10 = 135; y is 7 + 40 = 47, then grows by 80 + 5 to
             // 132 and 217.
             g.constraint = G::Constraint::FixedColumnCount;
             g.spacing = {10, 5};
             g.padding.left = 5;
             g.padding.top = 7;
         },
         {{45, 47}, {135, 47}, {45, 132}, {135, 132}, {45, 217}}},
        {"from the lower right",
         [](G& g) {
             g.constraint = G::Constraint::FixedColumnCount;
             g.constraintCount = 3;
             // Five cells in three columns form a 240 x 160 block that still sits at the top of
             // the parent. Only the filling order turns round: child 0 takes (200, 120) and the
             // second row is the upper one.
             g.startCorner = G::Corner::LowerRight;
         },
         {{200, 120}, {120, 120}, {40, 120}, {200, 40}, {120, 40}}},
        {"centred block",
         [](G& g) {
             g.constraint = G::Constraint::FixedColumnCount;
             // The block is 160 wide, so 80 is spare and half of it goes to the left: the first
             // centre is 40 + 40 = 80. Three rows fill the height, so y does not move.
             g.childAlignment = ChildAlignment::MiddleCenter;
         },
         {{80, 40}, {160, 40}, {80, 120}, {160, 120}, {80, 200}}},
        {"columns first",
         [](G& g) {
             g.constraint = G::Constraint::FixedRowCount;
             g.startAxis = G::Axis::Vertical;
         },
         {{40, 40}, {40, 120}, {120, 40}, {120, 120}, {200, 40}}},
    };
    for (const Case& c : cases) {
        Node* p = Parent({240, 240});
        AddChildren(p, 5);
        auto* grid = p->AddComponent<GridLayoutGroup>();
        grid->cellSize = {80, 80};
        c.setUp(*grid);
        grid->Layout();
        for (size_t i = 0; i < c.slots.size(); ++i) {
            const Node* child = p->Child(i);
            EXPECT_EQ(Slot(child), c.slots[i]) << c.name << ", child " << i;
            EXPECT_EQ(child->RectSize(), Vec2(80, 80)) << c.name;
        }
        Destroy(p);
        app.Tick(0.01);
    }
}

TEST_F(LayoutGroupTest, HorizontalRowKeepsSizesSkipsGoneChildrenAndFollowsLaterChanges) {
    Node* p = Parent({500, 100});
    auto* row = p->AddComponent<HorizontalLayoutGroup>();
    row->padding.left = 10;
    row->spacing = 20;
    const Vec2 sizes[] = {{100, 60}, {70, 70}, {50, 100}, {80, 20}};
    for (int i = 0; i < 4; ++i) {
        Node* c = Node::CreateRect("card" + std::to_string(i), p);
        c->SetSizeDelta(sizes[i]);
    }
    // Rebuilt in one call: the old card is destroyed (still listed until the
    // frame ends) and must not hold a slot; an inactive one neither.
    Destroy(p->Child(1));
    Node* hidden = Node::CreateRect("hidden", p);
    hidden->SetSizeDelta({999, 10});
    hidden->SetActive(false);

    row->Layout();
    // Cards are top-aligned, so y is half of each height. x is 10 + 50 = 60, then 10 + 100 + 20 +
    // 25 = 155, then 155 + 25 + 20 + 40 = 240. Indices 2 and 3 still count the destroyed card.
    EXPECT_EQ(Slot(p->Child(0)), Vec2(60, 30));
    EXPECT_EQ(Slot(p->Child(2)), Vec2(155, 50));
    EXPECT_EQ(Slot(p->Child(3)), Vec2(240, 10));
    EXPECT_EQ(p->Child(2)->RectSize(), Vec2(50, 100));

    // Laid out again every frame: a new alignment and a new card.
    row->childAlignment = ChildAlignment::MiddleCenter;
    Node::CreateRect("card4", p)->SetSizeDelta({30, 30});
    app.Tick(0.01);
    app.Tick(0.01);
    // Total 100 + 50 + 80 + 30 + 3 * 20 = 320 wide, centred in 490: starts at 10 + 85.
    ASSERT_EQ(p->ChildCount(), 5u);  // the destroyed card is gone
    EXPECT_EQ(Slot(p->Child(0)), Vec2(145, 50));
    // The list is now card0, card2, card3, hidden, card4. card4's centre is 95 + 100 + 20 + 50 +
    // 20 + 80 + 20 + 15 = 400; the hidden node's 999 would upset both the total and this slot if
    // it counted.
    EXPECT_EQ(Slot(p->Child(4)), Vec2(400, 50));
}

}  // namespace
}  // namespace eng::testing
