// The object tree: names, order, lookups, activation, reparenting.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

class NodeTreeTest : public EngineTest {
protected:
    // Canvas / { bg / {title, close}, list / {item0, item1, item2} }
    void SetUp() override {
        canvas = Node::Create("Canvas");
        bg = Node::Create("bg", canvas);
        Node::Create("title", bg);
        Node::Create("close", bg);
        list = Node::Create("list", canvas);
        for (int i = 0; i < 3; ++i) Node::Create("item" + std::to_string(i), list);
    }
    // Gives the names in sibling order, so that one comparison checks both membership and order.
    std::vector<std::string> ChildNames(const Node* n) const {
        std::vector<std::string> out;
        for (size_t i = 0; i < n->ChildCount(); ++i) out.push_back(n->Child(i)->Name());
        return out;
    }
    Node* canvas = nullptr;
    Node* bg = nullptr;
    Node* list = nullptr;
};

TEST_F(NodeTreeTest, FindsChildrenByNameAndByPath) {
    EXPECT_EQ(canvas->FindChild("bg"), bg);
    EXPECT_EQ(canvas->FindChild("title"), nullptr);  // not a direct child
    EXPECT_EQ(canvas->Find("bg/title")->Parent(), bg);
    EXPECT_EQ(canvas->Find("bg/nothing"), nullptr);
    // An empty path finds nothing; it does not stand for the node itself.
    EXPECT_EQ(canvas->Find(""), nullptr);
    bg->SetActive(false);
    EXPECT_NE(canvas->Find("bg/close"), nullptr) << "paths see inactive nodes";
}

TEST_F(NodeTreeTest, GlobalFindSeesActiveNodesOnly) {
    EXPECT_EQ(Node::FindGlobal("Canvas"), canvas);
    // A bare name matches at any depth, while a name with slashes is followed from a root node,
    // with or without a leading slash.
    EXPECT_EQ(Node::FindGlobal("item2")->Parent(), list);
    EXPECT_EQ(Node::FindGlobal("Canvas/bg/close"), canvas->Find("bg/close"));
    EXPECT_EQ(Node::FindGlobal("/Canvas/list"), list);
    bg->SetActive(false);
    EXPECT_EQ(Node::FindGlobal("close"), nullptr);
    // One inactive node on the way hides the whole path here, unlike Find, which still reaches
    // "close" under an inactive bg.
    EXPECT_EQ(Node::FindGlobal("Canvas/bg/close"), nullptr);
    EXPECT_EQ(Node::FindGlobal("missing"), nullptr);
}

TEST_F(NodeTreeTest, SiblingIndexMovesWithinTheParent) {
    struct Case {
        const char* node;
        int index;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"item2", 0, {"item2", "item0", "item1"}},
        {"item2", 1, {"item0", "item2", "item1"}},
        {"item0", 99, {"item1", "item2", "item0"}},  // clamped: last
        {"item1", -5, {"item1", "item0", "item2"}},  // clamped: first
    };
    for (const Case& c : cases) {
        // Restore the original order.
        for (int i = 0; i < 3; ++i) list->FindChild("item" + std::to_string(i))->SetAsLastSibling();
        Node* n = list->FindChild(c.node);
        // The index is the final position, counted with the node already taken out. For item2 to
        // 1, the others are item0 and item1, and inserting at 1 gives item0, item2, item1.
        n->SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(list), c.order) << c.node << " -> " << c.index;
        EXPECT_EQ(n->Parent()->Child(static_cast<size_t>(n->SiblingIndex())), n);
    }
}

TEST_F(NodeTreeTest, ActiveInHierarchyFollowsEveryAncestor) {
    Node* item = list->FindChild("item1");
    EXPECT_TRUE(item->ActiveInHierarchy());
    list->SetActive(false);
    // The node's own flag does not change when an ancestor is switched off; only the combined
    // state does.
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(item->ActiveInHierarchy());
    item->SetParent(bg);
    EXPECT_TRUE(item->ActiveInHierarchy()) << "moving under an active parent activates it";
    canvas->SetActive(false);
    EXPECT_FALSE(item->ActiveInHierarchy());
}

TEST_F(NodeTreeTest, ReparentingKeepsTheWorldTransformWhenAsked) {
    list->SetLocalPosition({100, 50, 0});
    list->SetLocalScale({2, 2, 1});
    list->SetLocalRotation(90);
    Node* item = list->FindChild("item0");
    item->SetLocalPosition({10, 0, 0});
    const Vec3 world = item->WorldPosition();
    // The local point (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20), then
    // shifted by (100, 50) to give (100, 70).
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);

    item->SetParent(bg);  // keeps the world position by default
    EXPECT_NEAR(item->WorldPosition().x, world.x, 1e-4);
    EXPECT_NEAR(item->WorldPosition().y, world.y, 1e-4);
    EXPECT_NEAR(item->WorldRotation(), 90, 1e-4);
    EXPECT_NEAR(item->WorldScale().x, 2, 1e-4);
    EXPECT_EQ(ChildNames(bg).back(), "item0");

    // Under bg, which has no offset, turn or scale of its own, the local position now equals the
    // old world position, (100, 70).
    const Vec3 local = item->LocalPosition();
    item->SetParent(list, false);  // keeps the local values
    EXPECT_EQ(item->LocalPosition(), local);
    // The same local values now pass through the list's transform again: (100, 70) doubles to
    // (200, 140), and the turn makes x -140, so the world x is 100 - 140 = -40.
    EXPECT_NEAR(item->WorldPosition().x, 100 - 2 * local.y, 1e-3);
}

TEST_F(NodeTreeTest, ReparentingIntoItsOwnSubtreeIsRefused) {
    LogCapture capture;
    // bg is a child of canvas, so this move would close a loop in the tree. The call changes
    // nothing and logs a message, and canvas stays a root.
    canvas->SetParent(bg);
    EXPECT_EQ(canvas->Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("inside it"));
}

TEST_F(NodeTreeTest, ComponentsAreFoundOnTheNodeItsChildrenAndItsParents) {
    struct Marker : Component {
        int id = 0;
    };
    Node* title = canvas->Find("bg/title");
    title->AddComponent<Marker>()->id = 1;
    list->FindChild("item2")->AddComponent<Marker>()->id = 2;
    // GetComponent looks at the node alone, though two markers sit further down.
    EXPECT_EQ(canvas->GetComponent<Marker>(), nullptr);
    // The search goes in tree order, and bg comes before list, so the title's marker is met first.
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(canvas->GetComponentsInChildren<Marker>().size(), 2u);
    // The search upwards begins with the node itself, not with its parent.
    EXPECT_EQ(title->GetComponentInParent<Marker>()->id, 1);
    bg->SetActive(false);
    // Nodes under the inactive bg are skipped, which leaves item2's marker. Passing true takes
    // inactive nodes in again and restores the first result.
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(true)->id, 1);
}

}  // namespace
}  // namespace eng::testing
