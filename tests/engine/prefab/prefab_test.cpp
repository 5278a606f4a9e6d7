// Prefabs: building the tree, binding fields and references, the lifecycle
// of a fresh copy, and clones of it.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/scene/scenes.h"
#include "engine/res/temp_tree.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(PrefabTest, GoodPrefabBuildsTheTreeAndBindsEveryFieldKind) {
    Node* canvas = Node::CreateRect("Canvas");
    canvas->SetSizeDelta({1280, 720});
    Node* root = InstantiatePrefab("Prefabs/Panel", canvas);
    ASSERT_NE(root, nullptr);

    // The tree: names, order, activity, transforms and rects.
    EXPECT_EQ(root->Parent(), canvas);
    EXPECT_EQ(root->Name(), "Panel");
    ASSERT_EQ(root->ChildCount(), 2u);
    Node* bg = root->Find("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->ChildCount(), 5u);
    EXPECT_TRUE(root->HasRect());
    EXPECT_EQ(root->RectSize(), Vec2(1280, 720));
    EXPECT_EQ(bg->AnchoredPosition(), Vec2(0, 40));
    EXPECT_EQ(bg->SizeDelta(), Vec2(600, 400));
    EXPECT_EQ(bg->LocalScale(), Vec3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(bg->LocalRotation(), 15.0f);
    Node* title = root->Find("bg/title");
    EXPECT_EQ(title->AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(title->Pivot(), Vec2(0.5f, 1));
    EXPECT_EQ(title->RectSize(), Vec2(580, 60));
    EXPECT_FALSE(root->Find("bg/slot0")->HasRect());
    EXPECT_EQ(root->Find("bg/slot0")->LocalPosition(), Vec3(-100, 0, 0));
    EXPECT_EQ(root->Find("bg/slot1")->LocalScale(), Vec3(2, 3, 1));
    EXPECT_EQ(root->Find("bg/slot2")->LocalPosition(), Vec3(100, 0, 5));
    EXPECT_EQ(root->Find("bg/slot2")->LocalScale(), Vec3(1, 1, 0.5f));
    EXPECT_FALSE(root->Find("hidden")->ActiveSelf());

    // Plain values.
    auto* panel = root->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coins, 40);
    EXPECT_EQ(panel->speed, 2.5f);
    EXPECT_TRUE(panel->open);
    EXPECT_EQ(panel->title, "胜利");
    EXPECT_EQ(panel->size, Vec2(300, 200));
    EXPECT_EQ(panel->offset, Vec3(1, 2, 3));
    EXPECT_EQ(panel->tint, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(panel->shade, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(panel->names, (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(panel->counts, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(panel->mood, Mood::Cross);
    EXPECT_EQ(panel->popup.Path(), "Prefabs/Popup");
    auto* titleLabel = title->GetComponent<TestLabel>();
    EXPECT_EQ(titleLabel->text, "You win");  // through a setter
    EXPECT_EQ(titleLabel->size, 36);
    auto* coinsLabel = root->Find("bg/coins")->GetComponent<TestLabel>();
    EXPECT_FALSE(coinsLabel->Enabled());

    // References: nodes, components (named or by the field's type), lists with holes.
    EXPECT_EQ(panel->bg.Get(), bg);
    EXPECT_EQ(panel->self.Get(), root);
    EXPECT_EQ(panel->label.Get(), titleLabel);
    EXPECT_EQ(panel->anyLabel.Get(), coinsLabel);
    ASSERT_EQ(panel->slots.size(), 3u);
    EXPECT_EQ(panel->slots[0].Get(), root->Find("bg/slot0"));
    EXPECT_FALSE(panel->slots[1].WasSet());
    EXPECT_EQ(panel->slots[2].Get(), root->Find("bg/slot2"));
    ASSERT_EQ(panel->labels.size(), 2u);
    EXPECT_EQ(panel->labels[0].Get(), titleLabel);
    EXPECT_EQ(panel->labels[1].Get(), coinsLabel);

    // Bound calls run their methods with their arguments, in order.
    ASSERT_EQ(panel->onClick.size(), 3u);
    InvokeAll(panel->onClick);
    EXPECT_EQ(panel->slotsClicked, (std::vector<int>{2}));
    EXPECT_TRUE(panel->closed);
    EXPECT_EQ(titleLabel->text, "clicked");

    // A template field instantiates its own prefab later.
    Node* popup = panel->popup.Instantiate(root);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Parent(), root);
    EXPECT_EQ(popup->GetComponent<TestLabel>()->text, "popup");

    // References are handles: a destroyed target reads as null, and so does its call.
    Destroy(title);
    app.Tick(0.01);
    EXPECT_EQ(panel->label.Get(), nullptr);
    EXPECT_EQ(panel->labels[0].Get(), nullptr);
    panel->onClick[2].Invoke();  // its target is gone: nothing happens
}

TEST_F(PrefabTest, ComponentsWakeAfterEveryFieldIsBoundAndStartAfterTheSetupCall) {
    Node* canvas = Node::Create("Canvas");
    log.clear();
    auto* panel = InstantiatePrefab<TestPanel>("Prefabs/Panel", canvas);
    ASSERT_NE(panel, nullptr);
    panel->Init(40);
    // The panel wakes first and already sees the label's text, although the
    // label's node comes later in the tree; the inactive node waits; the
    // disabled label wakes without being enabled.
    EXPECT_EQ(log,
              (Log{"Panel:Awake coins=40 label=You win bg=bg", "Panel:OnEnable", "title:Awake", "title:OnEnable",
                   "coins:Awake", "Panel:Init 40"}));

    app.Tick(0.01);
    EXPECT_EQ(log,
              (Log{"Panel:Awake coins=40 label=You win bg=bg", "Panel:OnEnable", "title:Awake", "title:OnEnable",
                   "coins:Awake", "Panel:Init 40", "Panel:Start", "title:Start"}));

    log.clear();
    panel->GetNode()->Find("hidden")->SetActive(true);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"hidden:Awake", "hidden:OnEnable", "hidden:Start"}));
}

TEST_F(PrefabTest, InstantiatingUnderAnInactiveParentDefersEverything) {
    Node* holder = Node::Create("holder");
    holder->SetActive(false);
    log.clear();
    ASSERT_NE(InstantiatePrefab("Prefabs/Panel", holder), nullptr);
    app.RunFrames(2);
    EXPECT_TRUE(log.empty());
    holder->SetActive(true);
    EXPECT_EQ(log.front(), "Panel:Awake coins=40 label=You win bg=bg");
}

TEST_F(PrefabTest, CloneOfAnInstantiatedPrefabKeepsReferencesInsideTheCopy) {
    Node* original = InstantiatePrefab("Prefabs/Panel", Node::Create("Canvas"));
    ASSERT_NE(original, nullptr);
    Node* copy = Instantiate(original, original->Parent());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);

    auto* from = original->GetComponent<TestPanel>();
    auto* to = copy->GetComponent<TestPanel>();
    EXPECT_EQ(to->coins, 40);
    EXPECT_EQ(to->bg.Get(), copy->Find("bg"));
    EXPECT_EQ(to->self.Get(), copy);
    EXPECT_EQ(to->label.Get(), copy->Find("bg/title")->GetComponent<TestLabel>());
    EXPECT_EQ(to->slots[0].Get(), copy->Find("bg/slot0"));
    EXPECT_FALSE(to->slots[1].WasSet());
    EXPECT_EQ(to->labels[1].Get(), copy->Find("bg/coins")->GetComponent<TestLabel>());
    EXPECT_EQ(from->bg.Get(), original->Find("bg"));  // the original is untouched

    // The copy's calls go to the copy.
    InvokeAll(to->onClick);
    EXPECT_EQ(to->slotsClicked, (std::vector<int>{2}));
    EXPECT_TRUE(from->slotsClicked.empty());
    EXPECT_EQ(copy->Find("bg/title")->GetComponent<TestLabel>()->text, "clicked");
    EXPECT_EQ(original->Find("bg/title")->GetComponent<TestLabel>()->text, "You win");

    // A reference that leads out of the copied subtree keeps its target.
    Node* outside = Node::Create("outside");
    from->bg = outside;
    Node* second = Instantiate(original, nullptr);
    EXPECT_EQ(second->GetComponent<TestPanel>()->bg.Get(), outside);
}

TEST_F(PrefabTest, BuildPrefabTakesADocumentInMemory) {
    const PrefabJson doc = PrefabJson::parse(R"({"name": "Tip", "components": [{"type": "TestLabel", "text": "hi"}],
        "children": [{"name": "arrow", "position": [1, 2, 3]}]})");
    Node* tip = BuildPrefab(doc, "generated/tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetScene(), &Scenes::Active());
    EXPECT_EQ(tip->GetComponent<TestLabel>()->text, "hi");
    EXPECT_EQ(tip->Find("arrow")->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_FALSE(CheckPrefab("Prefabs/Panel").has_value());
}

TEST_F(PrefabTest, ATemplateIsReadOnceAndTheCacheRulesStillApply) {
    ::test::TempTree tree;
    tree.Write("Prefabs/Piece.prefab.json", R"({"name": "Piece", "components": [{"type": "TestLabel", "text": "a"}]})");
    tree.Write("maps/Tile.prefab.json", R"({"name": "Tile"})");
    UseAssetRoot(tree.Root());
    int reads = 0;
    Res().SetLoadListener([&](const ResourceLoadEvent& e) { reads += !e.fromCache; });

    // Every refilled piece instantiates the same template: the file is parsed once.
    for (int i = 0; i < 3; ++i) {
        Node* piece = InstantiatePrefab("Prefabs/Piece");
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetComponent<TestLabel>()->text, "a");
    }
    EXPECT_EQ(reads, 1);

    // A path rule that reloads is followed: the editor's files under maps/ are read every time.
    InstantiatePrefab("maps/Tile");
    InstantiatePrefab("maps/Tile");
    EXPECT_EQ(reads, 3);

    // An overlay root in front of the assets sees its own copy of the template.
    ::test::TempTree overlay;
    overlay.Write("Prefabs/Piece.prefab.json",
                  R"({"name": "Piece", "components": [{"type": "TestLabel", "text": "b"}]})");
    Res().SetAssetRoots({overlay.Root(), tree.Root()});
    EXPECT_EQ(InstantiatePrefab("Prefabs/Piece")->GetComponent<TestLabel>()->text, "b");
    Res().ClearCache();
    EXPECT_EQ(InstantiatePrefab("Prefabs/Piece")->GetComponent<TestLabel>()->text, "b");
    EXPECT_EQ(reads, 5);
}

}  // namespace
}  // namespace eng::testing
