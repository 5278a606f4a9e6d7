#pragma once
// Runs the component hooks at the right moments: awake and enable when a
// component meets an active node, start before the first update, the update
// passes, and the deferred destruction at the end of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"

namespace eng {

class Component;
class Node;

class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Brings the component's awake / enabled state in line with its node.
    void Refresh(Component* c);
    void OnComponentAdded(Component* c) { Refresh(c); }

    // While suspended, components that would wake are queued; when the last
    // suspension ends they wake in the order they were added. Used when a
    // whole tree is built at once (cloning, scene builders, prefab loading).
    void SuspendAwake() { ++suspended_; }
    void ResumeAwake();
    // True while queued components are being woken (scene loads wait for the end).
    bool Busy() const { return waking_ > 0; }

    // Frame passes.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void QueueDestroy(Node* n);
    void QueueDestroy(Component* c);
    // Frees everything queued (and whatever their hooks destroy in turn).
    // Returns true when something was freed.
    bool ProcessDestroys();
    bool HasQueuedDestroys() const { return !queue_.empty(); }
    // After `n` moved out of a subtree whose destruction is pending: its
    // components update again (unless it or a node below was destroyed too).
    void MarkDying(Node* n);

    // Called after objects were freed (the tween engine drops dead targets).
    void SetAfterFree(std::function<void()> fn) { afterFree_ = std::move(fn); }

private:
    void FreeBatch();
    void RunDestroyHooks(size_t from);
    void HookLateComponents();
    void FreeNodes();
    // True while the component will be freed with this batch: it was destroyed
    // itself, or its node or an ancestor was (a hook may move a node out).
    static bool Doomed(const Component* c);

    std::vector<Component*> updaters_;      // awake components that may have an Update, in wake order
    std::vector<Component*> lateUpdaters_;  // ... a LateUpdate
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferred_;   // waiting for ResumeAwake
    std::vector<Handle<Object>> queue_;  // destroy requests
    std::vector<Handle<Object>> batchHandles_;
    std::vector<Component*> dying_;
    std::vector<Component*> late_;
    std::vector<Handle<Component>> survivors_;
    std::vector<std::vector<std::unique_ptr<Node>>*> owners_;
    std::function<void()> afterFree_;
    int suspended_ = 0;
    int waking_ = 0;
};

// RAII form of SuspendAwake / ResumeAwake on the current app.
class DeferredAwake {
public:
    DeferredAwake();
    ~DeferredAwake();
    DeferredAwake(const DeferredAwake&) = delete;
    DeferredAwake& operator=(const DeferredAwake&) = delete;

private:
    Lifecycle& lifecycle_;
};

}  // namespace eng
