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
    // The template has to be off before it gets components: on an active node AddComponent runs
    // Awake and OnEnable at once, and the log would not be empty below.
    templ->SetActive(false);
    templ->AddComponent<Popup>(&log, "popup");
    Node::Create("bg", templ)->AddComponent<Recorder>(&log, "bg");
    EXPECT_TRUE(log.empty());  // an inactive template wakes nothing

    Node* parent = Node::Create("Canvas");
    Node* copy = Instantiate(templ, parent);
    copy->SetActive(true);
    // Awake and OnEnable of the whole copy have already run here, so Init may rely on what they
    // set up, but Start has not run yet.
    copy->GetComponent<Popup>()->Init(40);
    EXPECT_EQ(log, (Log{"popup:Awake", "popup:OnEnable", "bg:Awake", "bg:OnEnable", "popup:Init 40"}));
    EXPECT_EQ(copy->GetComponent<Popup>()->updates, 0);

    // One tick runs the pending Starts and then Update, so both Starts are logged and the update
    // count goes from 0 to 1 in the same frame.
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
    // Frames passing over an inactive parent must neither wake the component nor count as its
    // first update.
    app.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r->updates, 0);

    panel->SetActive(true);
    EXPECT_EQ(log, (Log{"item:Awake", "item:OnEnable"}));
    app.Tick(0.01);
    EXPECT_EQ(log.back(), "item:Start");

    // Enable and disable run on every change of activity, Start never again.
    log.clear();
    // Only changes of the effective state call hooks. Panel off gives OnDisable, child off and
    // panel on give nothing because the item stays inactive throughout, and child on gives
    // OnEnable.
    panel->SetActive(false);
    child->SetActive(false);
    panel->SetActive(true);  // still inactive through `child`
    child->SetActive(true);
    // Switching the component itself off and on adds the second OnDisable and OnEnable pair, with
    // its node active all along.
    r->SetEnabled(false);
    r->SetEnabled(true);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"item:OnDisable", "item:OnEnable", "item:OnDisable", "item:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        Log* out;
        explicit Spawner(Log* o) : out(o) {}
        // The flag limits this to one spawn; without it the second tick would add another Awake
        // and OnEnable, and the log would not end with the first recorder's Start.
        void Update() override {
            if (!spawned) {
                spawned = true;
                Node::Create("spawned")->AddComponent<Recorder>(out, "spawned");
            }
        }
        bool spawned = false;
    };
    Node::Create("spawner")->AddComponent<Spawner>(&log);
    // Awake and OnEnable run inside AddComponent, in the middle of the spawner's Update. Start is
    // left for the next tick, even though this frame is still going on.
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
    // Gets the Starts out of the way, so that after the clear the log holds only what the destroy
    // causes.
    app.Tick(0.01);
    log.clear();

    Handle<Node> rootHandle = root;
    Handle<Recorder> compHandle = r;
    Handle<Node> childHandle = child;
    // Destroy only marks the node and its subtree here. Hooks and freeing wait for the end of the
    // next tick, so raw pointers taken earlier stay usable until then.
    Destroy(root);
    // Later code in the same frame still sees the objects.
    EXPECT_EQ(rootHandle.Get(), root);
    EXPECT_EQ(Node::FindGlobal("popup"), nullptr) << "lookups skip what is being destroyed";
    EXPECT_EQ(root->FindChild("bg"), child);
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_EQ(root->GetComponent<Recorder>(), r);
    EXPECT_TRUE(log.empty());

    // The whole subtree is disabled first, parent before child, and only then do the OnDestroy
    // hooks run in the same order. No OnDestroy therefore sees a part of the tree that is still
    // enabled.
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"popup:OnDisable", "bg:OnDisable", "popup:OnDestroy", "bg:OnDestroy"}));
    EXPECT_FALSE(rootHandle);
    EXPECT_TRUE(rootHandle == nullptr);
    EXPECT_FALSE(compHandle);
    // Converting a dead handle to a base class handle must give null as well, not a pointer to
    // freed memory.
    EXPECT_FALSE(Handle<Component>(compHandle));
    EXPECT_FALSE(childHandle);
    // A handle whose target has died reads as null, yet still remembers that it was once given
    // one.
    EXPECT_TRUE(rootHandle.WasSet());
    EXPECT_EQ(Node::FindGlobal("popup"), nullptr);
}

TEST_F(LifecycleTest, DestroyAndRebuildInOneCallFindsTheNewChild) {
    Node* ground = Node::Create("ground");
    Node* oldTile = Node::Create("tile", ground);
    Destroy(oldTile);
    Node* newTile = Node::Create("tile", ground);
    // Both nodes are named "tile" and the old one comes first in the child list, so the lookup has
    // to pass over the dying node to reach the new one. Access by index and ChildCount do not skip
    // it until the tick has freed it.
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
    // This happens before the first tick, so `a` has been woken but not started, and its Start
    // never runs.
    Destroy(a);
    EXPECT_EQ(n->GetComponent<Recorder>()->name(), "b") << "a component on its way out is skipped";
    app.Tick(0.01);
    EXPECT_FALSE(ha);
    EXPECT_EQ(n->ComponentCount(), 1u);
    // b:Start comes before a:OnDisable because the frame's Starts run first and the destroy is
    // carried out at the end of the same tick.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "b:Start", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwakeComponentsGetNoDestroyHook) {
    Node* n = Node::Create("hidden");
    // With the node off before the component is added, Awake does not run. OnDestroy is the
    // counterpart of Awake, so a component that was never woken gets neither OnDisable nor
    // OnDestroy.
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
            // Runs while the end-of-frame destroy is in progress, so the node marked here has to
            // be picked up by that same pass. The handle check avoids destroying a node that is
            // already gone.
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
    // b is still alive during the frame and gets its Start. It is then disabled and destroyed
    // within the one tick, after the hook of `a` that asked for it.
    EXPECT_EQ(log, (Log{"b:Start", "chain", "b:OnDisable", "b:OnDestroy"}));
}

TEST_F(LifecycleTest, WhatAComponentOwnsDiesWithIt) {
    struct Owner : Component {
        int calls = 0, routineSteps = 0;
        Routine Loop() {
            // The loop has no exit of its own, so the routine can end only when its owner is
            // destroyed.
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
    // After 0.01 s the one-shot (0.05 s), the repeating call, the routine and the tween (0.2 s)
    // are all still live, so the destroy below has one of each kind to remove.
    app.Tick(0.01);
    Destroy(n);
    app.Tick(0.01);
    EXPECT_EQ(app.routines().LiveCount(), 0u);
    EXPECT_EQ(app.scheduler().PendingOneShots() + app.scheduler().PendingRepeating(), 0u);
    EXPECT_EQ(Tweens::LiveCount(), 0u);
    // Half a second is longer than the one-shot's delay and the tween's length. A leftover
    // callback would use the freed `o`, and a leftover tween would set tweenDone.
    RunSeconds(0.5);
    // The flag is set by both OnComplete and OnKill, so this shows that a tween whose target dies
    // ends without calling either.
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(app.IsIdle());
}

TEST_F(LifecycleTest, CloneCopiesComponentsAndRemapsReferencesIntoTheCopy) {
    struct Slot : Cloneable<Slot> {
        Handle<Node> icon;     // inside the subtree
        Handle<Node> counter;  // outside it
        int amount = 0;
        // Map swaps a node of the copied subtree for its copy and hands back a node from outside
        // unchanged. `icon` thus ends up pointing into the copy, while `counter` still points at
        // the shared original.
        void RemapReferences(const CloneMap& map) override {
            icon = map.Map(icon);
            counter = map.Map(counter);
        }
    };
    // It derives from Component and not from Cloneable, so Instantiate leaves it out of the copy
    // and logs a message; the rest of the node is still copied.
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
    // Given a component, Instantiate copies the component's whole node with its children and
    // returns the matching component on the copy.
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
    // The two children are icon and gou. The new copy hangs under icon, the very node being
    // copied, so a walk over the live tree could run into the copy itself.
    EXPECT_EQ(inside->ChildCount(), 2u);
}

TEST_F(LifecycleTest, DeferredAwakeWakesABuiltTreeInOrder) {
    Node* root = nullptr;
    {
        // Without the batch each AddComponent would wake its component at once. Here the hooks
        // wait until the scope closes, then run parent before child, with Awake and OnEnable
        // paired for each component.
        DeferredAwake batch;
        root = Node::Create("root");
        root->AddComponent<Recorder>(&log, "root");
        Node::Create("child", root)->AddComponent<Recorder>(&log, "child");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

// A hook that moves its own node while its parent is switched on or off:
// every sibling still sees the change once, and the moved node ends in the
// state its new place dictates.
TEST_F(LifecycleTest, ActivationReachesEverySiblingWhenAHookMovesItsNode) {
    struct Mover : Component {
        bool onEnable = true;  // else on disable
        Node* to = nullptr;    // nullptr: to the last sibling
        bool armed = false;
        int enables = 0, disables = 0;
        void OnEnable() override {
            ++enables;
            if (onEnable) Move();
        }
        void OnDisable() override {
            ++disables;
            if (!onEnable) Move();
        }
        void Move() {
            if (!armed) return;
            // Cleared before the move, because the move can itself call hooks on this component.
            // It also keeps the OnDisable caused by the destroy at the end of a case from moving
            // the node again.
            armed = false;
            if (to)
                GetNode()->SetParent(to);
            else
                GetNode()->SetAsLastSibling();
        }
    };
    // "Front" means the last place among the siblings, which Move reaches through SetAsLastSibling
    // when there is no holder to go to.
    struct Case {
        const char* what;
        bool switchOn;
        bool onEnable;
        bool toHolder;  // else to the front
        bool holderActive;
        bool movedEndsActive;
    };
    const Case cases[] = {
        {"brings itself to the front on enable", true, true, false, false, true},
        {"goes to the front on disable", false, false, false, false, false},
        {"moves under an inactive node on enable", true, true, true, false, false},
        {"moves under an active node on disable", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* holder = Node::Create("holder");
        holder->SetActive(c.holderActive);
        Node* popups = Node::Create("popups");
        // The parent starts in the opposite state, so that the SetActive under test is a real
        // change.
        popups->SetActive(!c.switchOn);
        Mover* m[3];
        for (int i = 0; i < 3; ++i) {
            m[i] = Node::Create("p" + std::to_string(i), popups)->AddComponent<Mover>();
            m[i]->onEnable = c.onEnable;
            m[i]->to = c.toHolder ? holder : nullptr;
            // Under an active parent AddComponent has already called OnEnable, so the counts go
            // back to zero to cover only the switch. Arming comes later for the same reason, or
            // that first OnEnable could use up the move.
            m[i]->enables = m[i]->disables = 0;
        }
        // The first of the three moves. When it leaves slot 0, p1 and p2 each shift down by one
        // while the parent is still passing the change on, and a plain walk by index would then
        // miss p1.
        m[0]->armed = true;
        popups->SetActive(c.switchOn);
        // The moved node follows its new place, not the switch: under an inactive holder it ends
        // inactive although the old parent was switched on.
        EXPECT_EQ(m[0]->GetNode()->ActiveInHierarchy(), c.movedEndsActive);
        EXPECT_EQ(m[0]->IsActiveAndEnabled(), c.movedEndsActive);
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m[i]->GetNode()->ActiveInHierarchy(), c.switchOn);
            EXPECT_EQ(m[i]->IsActiveAndEnabled(), c.switchOn);
            EXPECT_EQ(c.switchOn ? m[i]->enables : m[i]->disables, 1);
            // Together with the check above, this rules out a stray call of the opposite hook.
            EXPECT_EQ(m[i]->enables + m[i]->disables, 1);
        }
        // Both trees are destroyed and freed within one tick, so the next case starts without
        // nodes of the same names.
        Destroy(holder);
        Destroy(popups);
        app.Tick(0.01);
    }
}

TEST_F(LifecycleTest, AChildTakenOutOfADyingParentLivesOn) {
    // Taken out in the frame of the destroy: it keeps updating.
    Node* popup = Node::Create("popup");
    auto* kept = Node::Create("reward", popup)->AddComponent<Recorder>(&log, "reward");
    Node* hud = Node::Create("hud");
    app.Tick(0.01);
    Destroy(popup);
    // Destroy has marked the reward along with its parent. Moving it under a live node before the
    // frame ends takes that mark off again.
    kept->GetNode()->SetParent(hud);
    app.Tick(0.01);
    Handle<Recorder> keptHandle = kept;
    ASSERT_TRUE(keptHandle);
    const int updates = kept->updates;
    app.RunFrames(2);
    EXPECT_EQ(kept->updates, updates + 2);

    // Taken out by a destroy hook of the parent: what had not run its
    // OnDestroy is whole again; the rest is freed.
    struct Rescuer : Component {
        Node* child = nullptr;
        Node* to = nullptr;
        // Runs after the whole box subtree has been disabled but before the coin's own OnDestroy,
        // which is the last moment the coin can still be saved.
        void OnDestroy() override { child->SetParent(to); }
    };
    log.clear();
    Node* box = Node::Create("box");
    Node* coin = Node::Create("coin", box);
    auto* coinRecorder = coin->AddComponent<Recorder>(&log, "coin");
    auto* rescuer = box->AddComponent<Rescuer>();
    rescuer->child = coin;
    rescuer->to = hud;
    app.Tick(0.01);
    log.clear();
    Destroy(box);
    app.Tick(0.01);
    // The OnDisable came from the box's teardown and the OnEnable from the move to the active hud.
    // There is no coin:OnDestroy, and no second Awake or Start.
    EXPECT_EQ(log, (Log{"coin:OnDisable", "coin:OnEnable"}));
    ASSERT_EQ(coin->Parent(), hud);
    const int coinUpdates = coinRecorder->updates;
    app.RunFrames(2);
    EXPECT_EQ(coinRecorder->updates, coinUpdates + 2);
    // A rescued component must also be able to schedule calls again, not merely receive updates.
    coinRecorder->Invoke("later", 0.01f, [this] { log.push_back("called"); });
    app.RunFrames(2);
    EXPECT_EQ(log.back(), "called");
}

TEST_F(LifecycleTest, AComponentAddedInADestroyHookGetsItsDestroyHooksToo) {
    struct Adder : Component {
        Log* out = nullptr;
        // Both additions happen on a node already being destroyed: one on the node itself, one on
        // a new child.
        void OnDestroy() override {
            GetNode()->AddComponent<Recorder>(out, "late");
            Node::Create("extra", GetNode())->AddComponent<Recorder>(out, "extra");
        }
    };
    Node* n = Node::Create("n");
    n->AddComponent<Adder>()->out = &log;
    Handle<Node> handle = n;
    Destroy(n);
    app.Tick(0.01);
    // The late arrivals are woken at once and then disabled and destroyed in the same tick, so
    // every Awake is matched by an OnDestroy. Start is missing because no further frame comes.
    EXPECT_EQ(log,
              (Log{"late:Awake", "late:OnEnable", "extra:Awake", "extra:OnEnable", "late:OnDisable", "extra:OnDisable",
                   "late:OnDestroy", "extra:OnDestroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingManySiblingsKeepsTheRestInOrder) {
    Node* list = Node::Create("list");
    std::vector<Handle<Node>> items;
    for (int i = 0; i < 1000; ++i) items.emplace_back(Node::Create(std::to_string(i), list));
    // Marks the 500 even-numbered nodes, spread evenly through the list, so that the removal has
    // to close a gap beside every survivor.
    for (int i = 0; i < 1000; i += 2) Destroy(items[static_cast<size_t>(i)].Get());
    // A child of a destroyed node, and a destroyed node's parent, in one batch.
    Node* inner = Node::Create("inner", items[0].Get());
    // Here the parent was marked before its child, while box below is marked after its child. Each
    // node has to be freed exactly once in either order.
    Destroy(inner);
    Node* box = Node::Create("box");
    Destroy(Node::Create("boxChild", box));
    Destroy(box);
    app.Tick(0.01);
    ASSERT_EQ(list->ChildCount(), 500u);
    // The odd names remain in their old order: index 0 holds "1" and index 499 holds "999".
    for (size_t i = 0; i < 500; ++i) EXPECT_EQ(list->Child(i)->Name(), std::to_string(2 * i + 1));
    EXPECT_FALSE(items[0]);
    EXPECT_TRUE(items[1]);
    EXPECT_EQ(Node::FindGlobal("box"), nullptr);
    EXPECT_EQ(Node::FindGlobal("list"), list);
}

}  // namespace
}  // namespace eng::testing
