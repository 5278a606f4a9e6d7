#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <string>

#include "engine/app/app.h"
#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

constexpr int kMaxDestroyRounds = 16;

// Every component of a subtree, parents before children.
void CollectComponents(Node* n, std::vector<Component*>& out) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) out.push_back(n->ComponentAt(i));
    for (size_t i = 0; i < n->ChildCount(); ++i) CollectComponents(n->Child(i), out);
}

}  // namespace

void Lifecycle::Refresh(Component* c) {
    if (!c || c->destroying_ || !c->node_) return;
    Node* n = c->node_;
    if (!c->awake_) {
        if (!n->ActiveInHierarchy()) return;
        if (suspended_ > 0) {
            if (!c->awakeQueued_) {
                c->awakeQueued_ = true;
                deferred_.push_back(c);
            }
            return;
        }
        c->awake_ = true;
        c->awakeQueued_ = false;
        updaters_.push_back(c);
        lateUpdaters_.push_back(c);
        Guarded("Awake", [c] { c->Awake(); });
        if (c->destroying_) return;
    }
    const bool want = c->enabled_ && n->ActiveInHierarchy();
    if (want && !c->enabledState_) {
        c->enabledState_ = true;
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
        Guarded("OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enabledState_) {
        c->enabledState_ = false;
        Guarded("OnDisable", [c] { c->OnDisable(); });
    }
}

void Lifecycle::ResumeAwake() {
    if (suspended_ > 0) --suspended_;
    if (suspended_ > 0 || deferred_.empty()) return;
    // A woken component may build and wake trees of its own; those use a fresh list.
    std::vector<Component*> work;
    work.swap(deferred_);
    ++waking_;
    for (Component* c : work) {
        c->awakeQueued_ = false;
        Refresh(c);
    }
    --waking_;
}

void Lifecycle::RunStarts() {
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        c->startQueued_ = false;
        if (c->started_ || !c->enabledState_ || c->destroying_ || c->destroyRequested_) continue;
        if (c->node_->IsDestroying()) continue;
        c->started_ = true;
        Guarded("Start", [c] { c->Start(); });
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Lifecycle::RunUpdates() {
    const size_t count = updaters_.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabledState_ && !c->destroyRequested_ && !c->nodeDying_) {
            Guarded("Update", [c] { c->Update(); });
            dropped = dropped || !c->wantsUpdate_;
        }
    }
    if (dropped) std::erase_if(updaters_, [](Component* c) { return !c->wantsUpdate_; });
}

void Lifecycle::RunLateUpdates() {
    const size_t count = lateUpdaters_.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabledState_ && !c->destroyRequested_ && !c->nodeDying_) {
            Guarded("LateUpdate", [c] { c->LateUpdate(); });
            dropped = dropped || !c->wantsLateUpdate_;
        }
    }
    if (dropped) std::erase_if(lateUpdaters_, [](Component* c) { return !c->wantsLateUpdate_; });
}

void Lifecycle::QueueDestroy(Node* n) {
    if (!n || n->destroyRequested_) return;
    n->destroyRequested_ = true;
    // No more updates for its components this frame.
    std::vector<Component*> comps;
    CollectComponents(n, comps);
    for (Component* c : comps) c->nodeDying_ = true;
    queue_.emplace_back(n);
}

void Lifecycle::QueueDestroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    queue_.emplace_back(c);
}

bool Lifecycle::ProcessDestroys() {
    bool freed = false;
    for (int round = 0; round < kMaxDestroyRounds && !queue_.empty(); ++round) {
        batchHandles_.clear();
        batchHandles_.swap(queue_);
        FreeBatch();
        freed = true;
    }
    if (!queue_.empty()) {
        LogWarning("destroy hooks keep destroying more objects; the rest is freed next frame");
    }
    batchHandles_.clear();
    if (freed && afterFree_) afterFree_();
    return freed;
}

void Lifecycle::MarkDying(Node* n) {
    struct Walk {
        static void Mark(Node* node, bool dying) {
            dying = dying || node->destroyRequested_;
            for (const auto& c : node->components_) c->nodeDying_ = dying;
            for (const auto& child : node->children_) Mark(child.get(), dying);
        }
    };
    if (n) Walk::Mark(n, n->IsDestroying());
}

bool Lifecycle::Doomed(const Component* c) {
    return c->destroyRequested_ || c->node_->IsDestroying();
}

void Lifecycle::RunDestroyHooks(size_t from) {
    for (size_t i = from; i < dying_.size(); ++i) {
        Component* c = dying_[i];
        if (c->enabledState_ && Doomed(c)) {
            c->enabledState_ = false;
            Guarded("OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (size_t i = from; i < dying_.size(); ++i) {
        Component* c = dying_[i];
        if (c->awake_ && !c->destroyHooked_ && Doomed(c)) {
            c->destroyHooked_ = true;
            Guarded("OnDestroy", [c] { c->OnDestroy(); });
        }
    }
}

void Lifecycle::HookLateComponents() {
    for (int round = 0;; ++round) {
        late_.clear();
        for (const Handle<Object>& h : batchHandles_) {
            if (auto* n = dynamic_cast<Node*>(h.Get())) CollectComponents(n, late_);
        }
        const size_t from = dying_.size();
        for (Component* c : late_) {
            if (c->destroying_) continue;
            c->destroying_ = true;
            dying_.push_back(c);
        }
        if (dying_.size() == from) return;
        if (round >= kMaxDestroyRounds) {
            LogWarning("destroy hooks keep adding components; the last ones are freed without hooks");
            return;
        }
        RunDestroyHooks(from);
    }
}

void Lifecycle::FreeBatch() {
    // 1. Everything that dies in this batch, parents before children.
    dying_.clear();
    for (const Handle<Object>& h : batchHandles_) {
        Object* o = h.Get();
        if (!o) continue;
        if (auto* n = dynamic_cast<Node*>(o)) {
            CollectComponents(n, dying_);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            dying_.push_back(c);
        }
    }
    // A component can be listed twice (its own request plus its node's).
    size_t kept = 0;
    for (Component* c : dying_) {
        if (c->destroying_) continue;
        c->destroying_ = true;
        dying_[kept++] = c;
    }
    dying_.resize(kept);

    // 2. Hooks: every OnDisable, then every OnDestroy, while all objects still
    //    exist. A component whose node a hook moved out of the dying subtrees
    //    is skipped from then on.
    RunDestroyHooks(0);

    // 3. Components that those hooks added to dying nodes woke at once, so
    //    they get their destroy hooks too (Awake and OnDestroy stay paired).
    HookLateComponents();

    // 4. What a hook moved out of the dying subtrees lives on. Before its
    //    OnDestroy it is whole again (enabled again at the end); after it,
    //    that component alone is freed.
    survivors_.clear();
    kept = 0;
    for (Component* c : dying_) {
        if (!Doomed(c) && !c->destroyHooked_) {
            c->destroying_ = false;
            survivors_.emplace_back(c);
            continue;
        }
        dying_[kept++] = c;
    }
    dying_.resize(kept);

    // 5. What they own ends; the frame lists forget them.
    for (Component* c : dying_) c->ReleaseOwned();
    auto gone = [](Component* c) { return c->destroying_; };
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(deferred_, gone);

    // 6. Free: lone components first (their nodes may live on), then nodes.
    for (Component* c : dying_) {
        if (Doomed(c) && !c->destroyRequested_) continue;  // goes with its node
        auto& list = c->node_->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                list.erase(it);
                break;
            }
        }
    }
    dying_.clear();
    FreeNodes();

    // 7. The survivors catch up with their nodes.
    for (const Handle<Component>& h : survivors_) Refresh(h.Get());
    survivors_.clear();
}

void Lifecycle::FreeNodes() {
    // A node under another freed node goes with it; the others leave their
    // owner lists in one pass per list, so freeing many siblings stays linear.
    owners_.clear();
    for (const Handle<Object>& h : batchHandles_) {
        if (auto* n = dynamic_cast<Node*>(h.Get())) n->freeing_ = true;
    }
    for (const Handle<Object>& h : batchHandles_) {
        auto* n = dynamic_cast<Node*>(h.Get());
        if (!n) continue;
        bool underFreed = false;
        for (const Node* p = n->parent_; p && !underFreed; p = p->parent_) underFreed = p->freeing_;
        if (!underFreed) owners_.push_back(&n->OwnerList());
    }
    std::sort(owners_.begin(), owners_.end());
    owners_.erase(std::unique(owners_.begin(), owners_.end()), owners_.end());
    std::vector<std::unique_ptr<Node>> freed;
    for (auto* list : owners_) {
        size_t kept = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            std::unique_ptr<Node>& p = (*list)[i];
            if (p->freeing_) {
                freed.push_back(std::move(p));
            } else {
                if (i != kept) (*list)[kept] = std::move(p);
                ++kept;
            }
        }
        list->resize(kept);
    }
    // The lists are whole again before any destructor runs.
    for (auto& n : freed) {
        n->parent_ = nullptr;
        n->scene_ = nullptr;
    }
    freed.clear();
}

DeferredAwake::DeferredAwake() : lifecycle_(App::Current().scenes().lifecycle()) {
    lifecycle_.SuspendAwake();
}
DeferredAwake::~DeferredAwake() {
    lifecycle_.ResumeAwake();
}

}  // namespace eng
