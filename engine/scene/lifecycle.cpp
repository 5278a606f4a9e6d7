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

    // 2. Hooks: every OnDisable, then every OnDestroy, while all objects still exist.
    for (size_t i = 0; i < dying_.size(); ++i) {
        Component* c = dying_[i];
        if (c->enabledState_) {
            c->enabledState_ = false;
            Guarded("OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < dying_.size(); ++i) {
        Component* c = dying_[i];
        if (c->awake_) Guarded("OnDestroy", [c] { c->OnDestroy(); });
    }

    // 3. Components added to dying nodes by those hooks go too, without hooks.
    for (const Handle<Object>& h : batchHandles_) {
        if (auto* n = dynamic_cast<Node*>(h.Get())) {
            std::vector<Component*> late;
            CollectComponents(n, late);
            for (Component* c : late) {
                if (!c->destroying_) {
                    c->destroying_ = true;
                    dying_.push_back(c);
                }
            }
        }
    }

    // 4. What they own ends; the frame lists forget them.
    for (Component* c : dying_) c->ReleaseOwned();
    auto gone = [](Component* c) { return c->destroying_; };
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(deferred_, gone);
    dying_.clear();

    // 5. Free: lone components first (their nodes may live on), then nodes.
    //    Handles are resolved afresh: freeing a parent frees its children.
    for (const Handle<Object>& h : batchHandles_) {
        auto* c = dynamic_cast<Component*>(h.Get());
        if (!c) continue;
        Node* n = c->node_;
        auto& list = n->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                list.erase(it);
                break;
            }
        }
    }
    for (const Handle<Object>& h : batchHandles_) {
        if (auto* n = dynamic_cast<Node*>(h.Get())) {
            std::unique_ptr<Node> owned = n->Detach();
            owned.reset();
        }
    }
}

DeferredAwake::DeferredAwake() : lifecycle_(App::Current().scenes().lifecycle()) {
    lifecycle_.SuspendAwake();
}
DeferredAwake::~DeferredAwake() {
    lifecycle_.ResumeAwake();
}

}  // namespace eng
