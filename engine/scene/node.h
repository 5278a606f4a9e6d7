#pragma once
// The object tree. A `Node` has a name, a parent, ordered children, an active
// flag, a local transform (position, scale, rotation about z in degrees) and,
// for UI nodes, a rect (anchors, pivot, anchored position, size delta).
// Components add behaviour (see component.h).
//
// Ownership: a parent owns its children, a scene owns its root nodes. Nodes are
// made with `Node::Create` and go away with `eng::Destroy`, which takes effect
// at the end of the frame. Hold `Handle<Node>` across frames, not `Node*`.
//
// Lookups (`Find`, `FindChild`, `FindGlobal`, `GetComponentInChildren`) skip
// nodes whose destruction is pending, so code that destroys and rebuilds
// children in one call finds the new ones. `ChildCount` / `Child` still list
// every child until it is freed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {

class Scene;
class SceneManager;
class Lifecycle;

// A rectangle in a node's local space: (x, y) is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class Node final : public Object {
public:
    // A new active node under `parent`, or a root of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    // The same with a rect (a UI node): anchors and pivot at the centre, size 0.
    static Node* CreateRect(std::string name, Node* parent = nullptr);
    ~Node() override;
    Node(const Node&) = delete;

    // --- name and tree ---------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Node* Parent() const { return parent_; }
    // Moves the node under `parent` (nullptr: a root of its scene), as the last
    // child. With `keepWorld` its world position, rotation and scale stay put.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    Node* Root();
    Scene* GetScene() const;

    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // The first direct child with this name (active or not).
    Node* FindChild(std::string_view name) const;
    // A descendant by slash path relative to this node ("bg/title"); a plain
    // name is a direct child. Sees inactive nodes.
    Node* Find(std::string_view path) const;
    // The first active node with this name in the loaded scenes (depth first,
    // the active scene before the kept nodes), or a path "Canvas/bg" from a root.
    static Node* FindGlobal(std::string_view nameOrPath);

    // --- activation -------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- transform ----------------------------------------------------------
    // For rect nodes the local position is derived from the anchored position
    // and the parent's rect; setting one updates the other.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    float LocalRotation() const { return rotation_; }  // degrees about z, not wrapped
    void SetLocalRotation(float degrees) { rotation_ = degrees; }

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    float WorldRotation() const;
    Vec3 WorldScale() const;  // product of the scales up the tree (ignores rotation)
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    // --- rect (UI nodes) ----------------------------------------------------
    bool HasRect() const { return hasRect_; }
    // Turns a plain node into a rect node keeping its local position.
    void EnableRect();

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;  // plain nodes: the local x, y
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 p) { pivot_ = p; }
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }

    // The rect's size in local units: size delta plus the anchors' share of the parent's size.
    Vec2 RectSize() const;
    // Sets the size keeping the anchors (adjusts the size delta).
    void SetRectSize(Vec2 size);
    void SetRectWidth(float w);
    void SetRectHeight(float h);
    // The rect relative to the pivot, in local units.
    Rect LocalRect() const;
    // World positions of the rect's corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;

    // --- components -------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->DestroyRequested()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // This node first, then its descendants depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
    void AttachComponent(std::unique_ptr<Component> component);

    // True from `Destroy` on this node or an ancestor until it is freed.
    bool IsDestroying() const;
    bool DestroyRequested() const { return destroyRequested_; }

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class Scene;
    friend Node* Instantiate(const Node*, Node*);
    friend void DontDestroyOnLoad(Node*);

    explicit Node(std::string name);
    static Node* Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene);
    std::vector<std::unique_ptr<Node>>& OwnerList();
    std::unique_ptr<Node> Detach();
    void PropagateActive();
    Vec2 AnchorReference() const;     // where the anchored position counts from, in the parent's space
    Vec3 ApplyLocal(Vec3 p) const;    // this node's transform: own space to parent space
    Vec3 UnapplyLocal(Vec3 p) const;  // parent space to own space
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy_)) return;
        for (const auto& c : components_) {
            if (c->DestroyRequested()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on root nodes only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 position_;  // plain nodes: local position; rect nodes: z only
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 anchoredPosition_;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hasRect_ = false;
    bool destroyRequested_ = false;
    bool freeing_ = false;  // leaves its owner list in the destroy pass now running
};

// Destroys the node (with its subtree) or the component at the end of the
// frame: their disable and destroy hooks run, their named calls and routines
// end, tweens whose target they are die without callbacks.
void Destroy(Node* node);
void Destroy(Component* component);

// Keeps the node's root across scene loads.
void DontDestroyOnLoad(Node* node);

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_ ? node_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace eng
