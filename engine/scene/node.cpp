/*
 * Builds and edits the node tree by moving unique_ptr ownership between a parent's child list and
 * a scene's root list. A root has scene_ set and no parent_, while a node further down has parent_
 * and finds its scene by climbing to the root. Creation, reparenting and SetActive end in
 * PropagateActive, which caches the combined active state and lets the lifecycle refresh the
 * components of nodes that changed. Destruction is only queued with the lifecycle here, and the
 * name lookups pass over nodes already marked for it.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

Lifecycle& CurrentLifecycle() {
    return App::Current().scenes().lifecycle();
}

// Stopping at an inactive node loses nothing, since no node below it can be active in the
// hierarchy. A node marked for destruction hides its whole subtree in the same way.
Node* FindActiveByName(Node* n, std::string_view name) {
    if (n->DestroyRequested() || !n->ActiveInHierarchy()) return nullptr;
    if (n->Name() == name) return n;
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        if (Node* hit = FindActiveByName(n->Child(i), name)) return hit;
    }
    return nullptr;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    return Adopt(std::move(node), parent, parent ? nullptr : &App::Current().scenes().ActiveScene());
}

Node* Node::CreateRect(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    node->hasRect_ = true;
    return Adopt(std::move(node), parent, parent ? nullptr : &App::Current().scenes().ActiveScene());
}

// A new node starts with activeSelf_ true but activeInHierarchy_ false, so the PropagateActive
// call after linking is what switches it on. Under an inactive parent it stays off until that
// parent is activated. The raw pointer stays valid because the list now owns the node.
Node* Node::Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
    Node* raw = node.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(node));
    }
    raw->PropagateActive();
    return raw;
}

std::vector<std::unique_ptr<Node>>& Node::OwnerList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// The node must be in its owner list. It comes back with neither parent nor scene, so the caller
// has to set one of them before anything calls OwnerList or GetScene on it again.
std::unique_ptr<Node> Node::Detach() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_ && (parent || scene_)) return;
    // IsChildOf also counts the node itself, so this rejects a node as its own parent as well as a
    // move under a descendant. Either would form a cycle, and the loops that climb parent_ would
    // never end.
    if (parent && parent->IsChildOf(this)) {
        LogError("node: \"" + name_ + "\" cannot go under \"" + parent->name_ + "\", which is inside it");
        return;
    }
    // Everything that depends on the old ancestors is read before Detach clears parent_ and
    // scene_. The scene is needed too, because a move to a null parent makes the node a root of
    // the scene it was already in.
    const Vec3 worldPos = WorldPosition();
    const float worldRot = WorldRotation();
    const Vec3 worldScale = WorldScale();
    // Compared with the state after the move: it turns from true to false only when the request
    // sat on an old ancestor. A request on the node itself travels with it.
    const bool wasDying = IsDestroying();
    Scene* scene = GetScene();
    std::unique_ptr<Node> self = Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    // Local values are worked out against the new parent: a world rotation of 90 under a parent at
    // 30 becomes 60, and a world scale of 6 under a parent scale of 2 becomes 3. Where the
    // parent's scale is 0 no local value can restore the old one, so the world scale is stored as
    // it is.
    if (keepWorld) {
        rotation_ = worldRot - (parent_ ? parent_->WorldRotation() : 0.0f);
        const Vec3 ps = parent_ ? parent_->WorldScale() : Vec3(1, 1, 1);
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        scale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        SetWorldPosition(worldPos);
    }
    // Leaving a subtree on its way out saves the node: its components update again.
    if (wasDying && !IsDestroying()) CurrentLifecycle().MarkDying(this);
    // Comes last so that hooks set off by a change of active state see the node under its new
    // parent with its final transform.
    PropagateActive();
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    const int from = SiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // The target is the position after the move, counted with the node already taken out. Moving A
    // to 2 in [A, B, C] first leaves [B, C], then inserting at 2 gives [B, C, A]. Clamping lets
    // SetAsLastSibling pass INT32_MAX.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (!c->destroyRequested_ && c->name_ == name) return c.get();
    }
    return nullptr;
}

// Empty parts are skipped, so "/bg//title" finds the same node as "bg/title", and a path of
// slashes alone gives null. Each step takes the first match and never backtracks: with two
// children named "bg", only the first is searched for "title".
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            n = n->FindChild(part);
            if (!n) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return n == this ? nullptr : const_cast<Node*>(n);
}

Node* Node::FindGlobal(std::string_view nameOrPath) {
    SceneManager& scenes = App::Current().scenes();
    Scene* order[] = {&scenes.ActiveScene(), &scenes.KeptScene()};
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view path = nameOrPath;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t cut = path.find('/');
        const std::string_view rootName = path.substr(0, cut);
        const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        for (Scene* s : order) {
            for (size_t i = 0; i < s->RootCount(); ++i) {
                Node* r = s->Root(i);
                // Roots may share a name, so the loop goes on to the next one when this root has
                // no active match for the rest of the path.
                if (r->destroyRequested_ || r->name_ != rootName) continue;
                Node* hit = rest.empty() ? r : r->Find(rest);
                if (hit && hit->activeInHierarchy_) return hit;
            }
        }
        return nullptr;
    }
    for (Scene* s : order) {
        for (size_t i = 0; i < s->RootCount(); ++i) {
            if (Node* hit = FindActiveByName(s->Root(i), nameOrPath)) return hit;
        }
    }
    return nullptr;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive();
}

void Node::PropagateActive() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive;
    // An unchanged state ends the descent, because the children depend only on this flag and their
    // own.
    if (now == activeInHierarchy_) return;
    // Stored before any hook runs, so a hook that calls SetActive, and the children below, work
    // from the new state.
    activeInHierarchy_ = now;
    Lifecycle& lifecycle = CurrentLifecycle();
    // Hooks may change the tree. Components: by index, re-reading the size.
    for (size_t i = 0; i < components_.size(); ++i) lifecycle.Refresh(components_[i].get());
    if (children_.empty()) return;
    // Children: a snapshot, since a hook may reorder them (a popup that brings
    // itself to the front) or move one away. Each catches up with its parent of
    // the moment: one that moved took its new parent's state when it moved, and
    // catching up twice is a no-op.
    std::vector<Handle<Node>> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& child : children_) snapshot.emplace_back(child.get());
    for (const Handle<Node>& h : snapshot) {
        if (Node* child = h.Get()) child->PropagateActive();
    }
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return;
    Component* raw = component.get();
    // The back pointer and the ownership are in place before the lifecycle hears of the component,
    // since that call may run its hooks.
    raw->node_ = this;
    components_.push_back(std::move(component));
    CurrentLifecycle().OnComponentAdded(raw);
}

bool Node::IsDestroying() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->destroyRequested_) return true;
    }
    return false;
}

void Destroy(Node* node) {
    if (node) CurrentLifecycle().QueueDestroy(node);
}

void Destroy(Component* component) {
    if (component) CurrentLifecycle().QueueDestroy(component);
}

void DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->Root();
    SceneManager& scenes = App::Current().scenes();
    Scene* kept = &scenes.KeptScene();
    if (root->scene_ == kept) return;
    // The local unique_ptr keeps the root alive between the two lists. No PropagateActive is
    // needed, as a root's active state does not depend on its scene.
    std::unique_ptr<Node> owned = root->Detach();
    root->scene_ = kept;
    kept->roots_.push_back(std::move(owned));
}

}  // namespace eng
