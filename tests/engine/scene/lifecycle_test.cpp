// Component hooks: when they run, in which order, and what dies with an object.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/clone.h"
#include "engine/scene/lifecycle.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// A popup: the opener calls Init right after instantiating it.
class Popup : public Cloneable<Popup, Recorder> {
public:
    using Cloneable::Cloneable;
    void Init(int coins) { Note("Init " + std::to_string(coins)); }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, InstantiateRunsAwakeThenEnableAtOnceAndStartBeforeTheFirstUpdate) {
    Node* templ = Node::Create("WinLayer");
    templ->SetActive(false);
    templ->AddComponent<Popup>(&log, "popup");
    Node::Create("bg", templ)->AddComponent<Recorder>(&log, "bg");
    EXPECT_TRUE(log.empty());  // an inactive template wakes nothing

    Node* parent = Node::Create("Canvas");
    Node* copy = Instantiate(templ, parent);
    copy->SetActive(true);
    copy->GetComponent<Popup>()->Init(40);
    EXPECT_EQ(log, (Log{"popup:Awake", "popup:OnEnable", "bg:Awake", "bg:OnEnable", "popup:Init 40"}));
    EXPECT_EQ(copy->GetComponent<Popup>()->updates, 0);

    app.Tick(0.01);
    EXPECT_EQ(
        log,
        (Log{"popup:Awake", "popup:OnEnable", "bg:Awake", "bg:OnEnable", "popup:Init 40", "popup:Start", "bg:Start"}));
    EXPECT_EQ(copy->GetComponent<Popup>()->updates, 1);
    EXPECT_EQ(copy->Name(), "WinLayer");  // copies keep the template's name
}

TEST_F(LifecycleTest, InactiveNodesDeferEverythingToTheirFirstActivation) {
    Node* panel = Node::Create("panel");
    panel->SetActive(false);
    Node* child = Node::Create("item", panel);
    auto* r = child->AddComponent<Recorder>(&log, "item");
    app.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r->updates, 0);

    panel->SetActive(true);
    EXPECT_EQ(log, (Log{"item:Awake", "item:OnEnable"}));
    app.Tick(0.01);
    EXPECT_EQ(log.back(), "item:Start");

    // Enable and disable run on every change of activity, Start never again.
    log.clear();
    panel->SetActive(false);
    child->SetActive(false);
    panel->SetActive(true);  // still inactive through `child`
    child->SetActive(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"item:OnDisable", "item:OnEnable", "item:OnDisable", "item:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        Log* out;
        explicit Spawner(Log* o) : out(o) {}
        void Update() override {
            if (!spawned) {
                spawned = true;
                Node::Create("spawned")->AddComponent<Recorder>(out, "spawned");
            }
        }
        bool spawned = false;
    };
    Node::Create("spawner")->AddComponent<Spawner>(&log);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"spawned:Awake", "spawned:OnEnable"}));
    app.Tick(0.01);
    EXPECT_EQ(log.back(), "spawned:Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
    Node* root = Node::Create("popup");
    auto* r = root->AddComponent<Recorder>(&log, "popup");
    Node* child = Node::Create("bg", root);
    child->AddComponent<Recorder>(&log, "bg");
    app.Tick(0.01);
    log.clear();

    Handle<Node> rootHandle = root;
    Handle<Recorder> compHandle = r;
    Handle<Node> childHandle = child;
    Destroy(root);
    // Later code in the same frame still sees the objects.
    EXPECT_EQ(rootHandle.Get(), root);
    EXPECT_EQ(Node::FindGlobal("popup"), nullptr) << "lookups skip what is being destroyed";
    EXPECT_EQ(root->FindChild("bg"), child);
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_EQ(root->GetComponent<Recorder>(), r);
    EXPECT_TRUE(log.empty());

    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"popup:OnDisable", "bg:OnDisable", "popup:OnDestroy", "bg:OnDestroy"}));
    EXPECT_FALSE(rootHandle);
    EXPECT_TRUE(rootHandle == nullptr);
    EXPECT_FALSE(compHandle);
    EXPECT_FALSE(Handle<Component>(compHandle));
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(rootHandle.WasSet());
    EXPECT_EQ(Node::FindGlobal("popup"), nullptr);
}

TEST_F(LifecycleTest, DestroyAndRebuildInOneCallFindsTheNewChild) {
    Node* ground = Node::Create("ground");
    Node* oldTile = Node::Create("tile", ground);
    Destroy(oldTile);
    Node* newTile = Node::Create("tile", ground);
    EXPECT_EQ(ground->FindChild("tile"), newTile);
    EXPECT_EQ(ground->Find("tile"), newTile);
    EXPECT_EQ(ground->ChildCount(), 2u);  // the old one is listed until it is freed
    app.Tick(0.01);
    EXPECT_EQ(ground->ChildCount(), 1u);
    EXPECT_EQ(ground->Child(0), newTile);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsNode) {
    Node* n = Node::Create("n");
    auto* a = n->AddComponent<Recorder>(&log, "a");
    n->AddComponent<Recorder>(&log, "b");
    Handle<Recorder> ha = a;
    Destroy(a);
    EXPECT_EQ(n->GetComponent<Recorder>()->name(), "b") << "a component on its way out is skipped";
    app.Tick(0.01);
    EXPECT_FALSE(ha);
    EXPECT_EQ(n->ComponentCount(), 1u);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "b:Start", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwakeComponentsGetNoDestroyHook) {
    Node* n = Node::Create("hidden");
    n->SetActive(false);
    n->AddComponent<Recorder>(&log, "hidden");
    Destroy(n);
    app.Tick(0.01);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyHooksMayDestroyMore) {
    struct Chain : Component {
        Handle<Node> next;
        Log* out;
        void OnDestroy() override {
            out->push_back("chain");
            if (next) Destroy(next.Get());
        }
    };
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    b->AddComponent<Recorder>(&log, "b");
    auto* c = a->AddComponent<Chain>();
    c->next = b;
    c->out = &log;
    log.clear();
    Destroy(a);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"b:Start", "chain", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(LifecycleTest, WhatAComponentOwnsDiesWithIt) {
    struct Owner : Component {
        int calls = 0, routineSteps = 0;
        Routine Loop() {
            for (;;) {
                ++routineSteps;
                co_await NextFrame();
            }
        }
    };
    Node* n = Node::Create("owner");
    auto* o = n->AddComponent<Owner>();
    o->Invoke("later", 0.05f, [o] { ++o->calls; });
    o->InvokeRepeating("every", 0.0f, 0.01f, [o] { ++o->calls; });
    o->StartCoroutine(o->Loop());
    bool tweenDone = false;
    Tweens::MoveLocal(n, {100, 0, 0}, 0.2f).OnComplete([&] { tweenDone = true; }).OnKill([&] { tweenDone = true; });
    app.Tick(0.01);
    Destroy(n);
    app.Tick(0.01);
    EXPECT_EQ(app.routines().LiveCount(), 0u);
    EXPECT_EQ(app.scheduler().PendingOneShots() + app.scheduler().PendingRepeating(), 0u);
    EXPECT_EQ(Tweens::LiveCount(), 0u);
    RunSeconds(0.5);
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(app.IsIdle());
}

TEST_F(LifecycleTest, CloneCopiesComponentsAndRemapsReferencesIntoTheCopy) {
    struct Slot : Cloneable<Slot> {
        Handle<Node> icon;     // inside the subtree
        Handle<Node> counter;  // outside it
        int amount = 0;
        void RemapReferences(const CloneMap& map) override {
            icon = map.Map(icon);
            counter = map.Map(counter);
        }
    };
    struct NotCloneable : Component {};

    Node* counter = Node::Create("counter");
    Node* slot = Node::Create("slot");
    Node* icon = Node::Create("icon", slot);
    icon->SetLocalPosition({3, 4, 0});
    Node* hiddenChild = Node::Create("gou", slot);
    hiddenChild->SetActive(false);
    auto* s = slot->AddComponent<Slot>();
    s->icon = icon;
    s->counter = counter;
    s->amount = 7;
    slot->AddComponent<NotCloneable>();

    LogCapture capture;
    Slot* copy = Instantiate(s, counter);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, s);
    EXPECT_EQ(copy->amount, 7);
    EXPECT_EQ(copy->icon.Get(), copy->GetNode()->FindChild("icon"));
    EXPECT_NE(copy->icon.Get(), icon);
    EXPECT_EQ(copy->counter.Get(), counter);
    EXPECT_EQ(copy->GetNode()->Parent(), counter);
    EXPECT_EQ(copy->icon->LocalPosition(), Vec3(3, 4, 0));
    EXPECT_FALSE(copy->GetNode()->FindChild("gou")->ActiveSelf());
    EXPECT_EQ(copy->GetNode()->GetComponent<NotCloneable>(), nullptr);
    EXPECT_TRUE(capture.Contains("has no Clone()"));

    // A copy under the original's own subtree is made from the tree as it was.
    Node* inside = Instantiate(slot, icon);
    EXPECT_EQ(inside->ChildCount(), 2u);
}

TEST_F(LifecycleTest, DeferredAwakeWakesABuiltTreeInOrder) {
    Node* root = nullptr;
    {
        DeferredAwake batch;
        root = Node::Create("root");
        root->AddComponent<Recorder>(&log, "root");
        Node::Create("child", root)->AddComponent<Recorder>(&log, "child");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

}  // namespace
}  // namespace eng::testing
